// Runs a script and gives what it printed: each MsgBox prompt on its own line, then
// "!<number>@<line> <description>" when the run failed.
#pragma once

#include "platform/vbscript/Script.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace korva::vbscript::testing {

inline QString runScript(Script& script, const QString& source)
{
    QStringList out;
    script.setMsgBoxHandler([&out](const QString& prompt, int, const QString&) {
        out << prompt;
        return 1;
    });
    const RunResult r = script.execute(source);
    if (!r.ok)
        out << QStringLiteral("!%1@%2 %3").arg(r.number).arg(r.line).arg(r.description);
    script.setMsgBoxHandler(nullptr);
    return out.join(QLatin1Char('\n'));
}

inline QString runScript(const QString& source)
{
    Script script;
    script.setStepLimit(5'000'000);
    return runScript(script, source);
}

// A snippet of the language and what it prints.
struct Case {
    const char* name;
    const char* source;
    const char* expected;
};

// Runs each case, after the prelude, in a script of its own.
template<size_t N>
void runCases(const Case (&cases)[N], const char* prelude = "")
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runScript(QString::fromUtf8(prelude) + QString::fromUtf8(c.source)).toStdString(), std::string(c.expected));
    }
}

} // namespace korva::vbscript::testing
