// The defaults every setting takes while it is missing from the store.
#include "settings/Options.h"

namespace sq {

TSQOption DefaultOptions() {
  TSQOption o;
  o.WarpSpeed = 3;
  o.RotSpeed = 5;
  o.IsRotSpeed = true;
  o.BackColor = 0x800000;  // dark blue
  o.LineColor = 0xFFFFFF;  // white
  o.Dissolve = true;
  o.CameraShake = true;
  o.NumStars = 1000;
  o.MirelRadius = 500;
  o.MirelRotSpd = 5;
  o.IsMirelRot = true;
  o.FlyingChars = 2;
  o.MessageShow = false;
  o.MessageText = "Glimmerfall";
  o.TextFont.Size = 24;
  o.TextFont.Name = "ＭＳ ゴシック";
  o.TextFont.Style = 0;
  o.TextFont.Charset = 1;
  o.TextSpeed = 5;
  o.ShowFPS = false;
  return o;
}

}  // namespace sq
