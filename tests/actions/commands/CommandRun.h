// Running one command of the action language on a window, as a button there would, with the
// program's own action catalogue.
#pragma once

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/DbHead.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace korva::testing {

// Loads the program's catalogue, plus a test command "t_note" (no record needed) that appends
// its P1 to `notes` each time it runs.
inline void loadCatalogueWithNote(QStringList& notes)
{
    pvLoadActionCommands();
    std::vector<ActionCommandDef> entries = gActionsState.actionCommands;
    ActionCommandDef note;
    note.Code = QStringLiteral("t_note");
    note.DisplayText = QStringLiteral("TST  Note");
    entries.push_back(note);
    setActionCommands(std::move(entries));
    registerAction(QStringLiteral("t_note"), [&notes](ActionContext& c) {
        notes << c.Action.P[0];
        return QStringLiteral("0");
    });
}

// The stored action line of t_note with that P1.
inline QString noteLine(const QString& word)
{
    ActionLine line;
    line.Code = QStringLiteral("t_note");
    line.P[0] = word;
    return pvBuildActionLine(line);
}

// The command with P1, P2... run on the window with the record and the variables, as the
// outermost action. A failure the command does not handle comes out as ActionFailure.
inline QString runCommand(QWidget* window, RecordData& record, VarStore& vars, const QString& code,
    std::initializer_list<QString> params = {})
{
    ActionLine action;
    action.Code = code;
    size_t i = 0;
    for (const QString& p : params)
        action.P[i++] = p;
    return pvExecAction(action, record, window, vars, false, false);
}

// The user allows scripts of the open database to change files, answering the question once;
// the message setting is left as it was.
inline void allowFileChanges()
{
    const QString before = ParGet(gDbHead.Params, QStringLiteral("nomessages"));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    ui::testing::answerNextModal(
        [](QWidget* w) { ui::testing::clickButton(static_cast<QMessageBox*>(w), QStringLiteral("Yes")); });
    const bool granted = pvAskFileSystemGrant(QStringLiteral("writefile"));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), before);
    ASSERT_TRUE(granted);
}

} // namespace korva::testing
