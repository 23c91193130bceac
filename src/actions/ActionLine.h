// One action of the action language as stored: Chr(8) "ACT" code, then Chr(8) and each of
// the four parameters.
#pragma once

#include <QString>

#include <array>

namespace korva {

struct ActionLine {
    QString Code;
    std::array<QString, 4> P;
};

QString pvBuildActionLine(const ActionLine& action);
// The action of a stored line; an empty action (empty code) when the text is no action line.
ActionLine pvParseActionLine(const QString& text);

} // namespace korva
