// A small catalogue of test commands and helpers to write scripts and conditions in code.
#pragma once

#include "actions/StoredScript.h"
#include "store/ActionLine.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace korva {
struct VarStore;
}

namespace korva::testing {

// Puts the action language's state back to its start and enters the test commands:
//   t_set  P1 variable, P2 value (expanded)      t_add  P1 variable, P2 number added
//   t_log  appends P1 (expanded) to the trace    t_fail fails without handling it
//   t_report reports a script error and goes on  t_rec  needs a record; logs "rec"
//   t_missing has no command
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// What t_log lines wrote, in order.
QStringList& trace();

ScriptLine actionLine(const QString& code, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {},
    const QString& p4 = {}, const QString& options = {});
ScriptLine lineOf(int16_t kind, const QString& text = {});
ScriptLine ifVar(const QString& name, int16_t op, const QString& value, int16_t kind = ScriptLineKind::If);
ScriptLine cycle(const QString& code, const QString& p1, const QString& p2 = {}, const QString& p3 = {},
    const QString& p4 = {});
QString scriptText(const std::vector<ScriptLine>& lines);

// Runs the lines as the action "script" of a button, with that store.
void runScript(const std::vector<ScriptLine>& lines, VarStore& vars);

// The texts of the log window's rows of that kind.
QStringList logRows(const QString& kind);

} // namespace korva::testing
