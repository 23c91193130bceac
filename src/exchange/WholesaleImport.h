// The course every wholesale import from another database of ours takes: a list of the open
// database replaced whole by the same list of the source.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// What one wholesale import asks and logs.
struct WholesaleQuestion {
    int16_t textGroup = 0;
    int16_t textItem = 0;
    int32_t style = 0;  // of the message box
    QString logLine;    // "" writes none
};

// Unless silent, asks the question; any answer but Yes ends with nothing done. Then, in one
// import step: opens the source, writes the log line, runs copy (which takes the list out of
// the source's model), closes the source, runs write (which puts the copy in place and does the
// follow-up) and keeps the result. True when the list was replaced.
bool ieReplaceWholeList(const QString& sourcePath, bool silent, const WholesaleQuestion& question,
    const std::function<void()>& copy, const std::function<void()>& write);

} // namespace korva
