// The developer panel's switch that keeps the program from mailing and from FTP transfers.
#pragma once

namespace korva {

// True while the main window's developer switch "Don't mail/ftp/etc" is checked.
bool mailFtpSwitchedOff();

} // namespace korva
