// One action of the action language and its stored text:
//   Chr(8) "ACT" code Chr(8) P1 Chr(8) P2 Chr(8) P3 Chr(8) P4
// Exactly four parameter fields are written, empty ones included; the form id and the fifth
// parameter live only in memory.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// Parameter slots of an action: P1..P4 are stored, P5 is filled only by callers of the
// executor (a user-function call passes its extra argument there).
constexpr int actionParamSlots = 5;
constexpr int storedActionParams = 4;

struct ActionLine {
    QString Code;                             // without the "ACT" marker
    std::array<QString, actionParamSlots> P;  // P[0] is P1
    int32_t FormId = 0;                       // form the action was made for; never stored
};

QString pvBuildActionLine(const ActionLine& action);
// The action of a stored line; an empty action (every field empty) when the text is no
// action line. Older "moverec" lines get their record-choice parameter rewritten.
ActionLine pvParseActionLine(const QString& text);

// The text-formula reference to a script variable: "[$" + name + "]".
QString pvMakeVarRef(const QString& name);

} // namespace korva
