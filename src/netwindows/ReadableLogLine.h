// A logged line as the monitor's log shows it.
#pragma once

#include <QString>

namespace korva {

// The fields of a sharing message apart with a bar; a field that is mostly characters that draw
// nothing (record ids and other binary data) summarised with its length; any other control or
// unprintable character shown as an escape: "\r", "\n", "\t", "\0", "\x1B", "\uFFFF".
QString readableLogLine(const QString& text);

} // namespace korva
