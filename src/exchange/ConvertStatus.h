// The status display of the conversions that run while an older database is opened.
#pragma once

#include <QString>

namespace korva {

// Shows the text as the main window's caption and on the splash window's label, then lets
// pending window events run once.
void ieShowConvertStatus(const QString& text);

} // namespace korva
