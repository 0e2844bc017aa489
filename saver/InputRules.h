// The input rules both shells apply before they tell the SaverWindow: what makes a
// click, and which loss of the activation ends the saver.
#pragma once

namespace sq {

// A click is the left button pressed and then released inside the window.
class ClickDetector {
 public:
  void LeftPressed() { pressed_ = true; }
  // The left button's release, inside the window or not: true when it ends a click.
  bool LeftReleased(bool inside) {
    const bool click = pressed_ && inside;
    pressed_ = false;
    return click;
  }
  // The press is forgotten (another window took the mouse).
  void Cancel() { pressed_ = false; }
  bool Pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

// Where the activation went when the saver window lost it.
enum class ActivationTarget {
  Nowhere,           // no window, or one the system could not name
  OtherApplication,  // another program's window
  SaverOrCover,      // the saver window itself or one of its cover windows
  OwnWindow,         // any other window of this program
};

// Only another window of this program ends the saver; another application taking over
// merely pauses the frames, and the saver and its covers count as one window.
constexpr bool DeactivationCloses(ActivationTarget next) { return next == ActivationTarget::OwnWindow; }

// Where the window system names no window that took the activation (a Wayland
// toplevel only hears that it is no longer activated), the compositor has put another
// window above the full-screen saver and gives it the keys: the saver can neither be
// seen whole nor ended by a key, so it is deactivated as a whole. Its window and its
// covers count as one, as above: the activation moving between them is no loss.
class ActivationWatch {
 public:
  // After each batch of the window system's events: whether one of the saver's windows
  // is active now. True when none is any more after one has been.
  bool Lost(bool anyActive) {
    const bool lost = wasActive_ && !anyActive;
    wasActive_ = anyActive;
    return lost;
  }

 private:
  bool wasActive_ = false;
};

}  // namespace sq
