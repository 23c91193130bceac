// The stored text of an action line of two parameters, for tests that put scripts into databases.
#pragma once

#include "store/ActionLine.h"

#include <QString>

namespace korva::testing {

inline QString action(const QString& code, const QString& p1 = {}, const QString& p2 = {})
{
    ActionLine line;
    line.Code = code;
    line.P[0] = p1;
    line.P[1] = p2;
    return pvBuildActionLine(line);
}

} // namespace korva::testing
