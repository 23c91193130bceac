// The open database's project settings: the user menus and the set-up script.
#pragma once

#include <QString>

namespace korva {

// A parameter string kept with the database's other settings in the head (the same string as
// gDbHead.Params: its keys "mymenu_*" and "sdk_soft_setup_script" are the project's).

} // namespace korva
