// The dialog state's one operation of its own: taking a new ticker font.
#include "dialog/FormState.h"

namespace sq {

void SetDlgFont(FormState& form, const TDFont& font) {
  form.DlgFont = font;
  form.lblFontName = font.Name;
  form.lblFontSize = std::to_string(font.Size);
}

}  // namespace sq
