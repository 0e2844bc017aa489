// The language of the Linux build's windows and boxes, from the locale environment.
#pragma once

#include "text/Language.h"

namespace sq::qt {

// Read from LANGUAGE, LC_ALL, LC_MESSAGES and LANG at the first call; the same answer
// for the rest of the run.
Language UiLanguage();

}  // namespace sq::qt
