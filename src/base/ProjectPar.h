// The open database's settings string, kept in its head: the project's user menus and set-up
// script, and the switches the base services read (such as "nomessages").
#pragma once

#include <QString>

namespace korva {

// A parameter string kept with the database's other settings in the head (the same string as
// gDbHead.Params: its keys "mymenu_*" and "sdk_soft_setup_script" are the project's).

} // namespace korva
