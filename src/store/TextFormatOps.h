// The "text" kind of value formats: a list of text operations, separated by ";", run one after
// the other over a value (cut, pad, pick a line, word or character, replace, change case,
// strip markup, take a path apart, digest).
#pragma once

#include <QString>

namespace korva {

// The value after every operation of the argument (the text after "text" and its separator).
QString formatTextOps(const QString& value, const QString& argument);

} // namespace korva
