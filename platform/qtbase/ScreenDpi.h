// The resolution the saver's text is sized for: the primary screen's logical dots per
// inch, as the application's platform reports them (96 where it has no screen).
#pragma once

namespace sq::qt {

double ScreenDotsPerInch();

}  // namespace sq::qt
