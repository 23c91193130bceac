// Action lines for tests that put scripts into databases: the stored text of one of two
// parameters, and a line of any parameters.
#pragma once

#include "store/ActionLine.h"

#include <QString>

#include <initializer_list>

namespace korva::testing {

inline QString action(const QString& code, const QString& p1 = {}, const QString& p2 = {})
{
    ActionLine line;
    line.Code = code;
    line.P[0] = p1;
    line.P[1] = p2;
    return pvBuildActionLine(line);
}

inline ActionLine actionLine(const QString& code, std::initializer_list<QString> params)
{
    ActionLine line;
    line.Code = code;
    size_t i = 0;
    for (const QString& p : params)
        line.P[i++] = p;
    return line;
}

} // namespace korva::testing
