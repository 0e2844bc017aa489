// The language of the Linux build's windows, boxes and messages, from the locale environment.
#pragma once

#include "text/Language.h"

namespace sq::linux {

// Read from LANGUAGE, LC_ALL, LC_MESSAGES and LANG at the first call; the same answer
// for the rest of the run.
Language UiLanguage();

}  // namespace sq::linux
