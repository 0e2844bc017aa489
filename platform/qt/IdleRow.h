// The Linux settings dialog's "start on idle" row: a check box, the delay in minutes
// and its label on one line below the form's controls, and a note line below them
// when another program runs the screen savers or the desktop blanks sooner.
#pragma once

#include <QObject>

#include <optional>

#include "dialog/IdleStart.h"
#include "platform/qt/IdleSurroundings.h"
#include "text/Language.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QStyle;
class QWidget;

namespace sq::qt {

class IdleRow : public QObject {
  Q_OBJECT
 public:
  // The widgets become children of `form`, drawn in `style`.
  IdleRow(QWidget* form, QStyle* style, Language language);

  // The width the row's line needs from the form's left edge to its right margin.
  int NeededWidth() const;
  // Puts the row at `top` in a form `width` wide; returns the form's height below it.
  int Place(int top, int width);

  // What the switch says is on (nothing: it could not be read, and the row cannot be
  // used), and what else blanks the screen.
  void Show(const std::optional<IdleStart>& current, const std::optional<std::string>& problem,
            const IdleSurroundings& surroundings);
  // What the row shows now, and what it showed when last set by Show or Applied.
  IdleStart Chosen() const;
  const std::optional<IdleStart>& Current() const { return current_; }
  // The switch made `chosen` so.
  void Applied(const IdleStart& chosen) { current_ = chosen; }

  QCheckBox* Box() const { return box_; }
  QSpinBox* Minutes() const { return minutes_; }
  QLabel* MinutesLabel() const { return minutesLabel_; }
  QLabel* Note() const { return note_; }

 signals:
  // The note's text changed: the form's height may have to follow.
  void NoteChanged();

 private:
  void UpdateNote();

  Language language_;
  QCheckBox* box_;
  QSpinBox* minutes_;
  QLabel* minutesLabel_;
  QLabel* note_;
  std::optional<IdleStart> current_;
  std::optional<std::string> problem_;
  IdleSurroundings surroundings_;
};

}  // namespace sq::qt
