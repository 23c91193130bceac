// The texts of a stored action list for tests that look into scripts: the lines of a "script"
// action, and of the scripts nested in them, decoded one a line.
#pragma once

#include "actions/StoredScript.h"
#include "store/ActionLine.h"

#include <QString>

#include <vector>

namespace korva::testing {

inline QString scriptTexts(const QString& value)
{
    const ActionLine action = pvParseActionLine(value);
    std::vector<ScriptLine> lines;
    if (action.Code != QLatin1String("script") || !pvParseScript(action.P[0], lines))
        return value + u'\n';
    QString texts;
    for (const ScriptLine& line : lines)
        texts += scriptTexts(line.Text);
    return texts;
}

} // namespace korva::testing
