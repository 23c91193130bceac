// Help topics of the program.
#pragma once

#include <QString>

namespace korva {

// Shows the help topic (a page name such as "vars.htm"); until the help viewer exists the
// request is written to the log.
void suShowHelp(const QString& topic);

} // namespace korva
