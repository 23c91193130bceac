// Running one command of the action language on a window, as a button there would, with the
// program's own action catalogue.
#pragma once

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionLine.h"
#include "actions/ScriptVars.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace korva::testing {

// Loads the program's catalogue, plus a test command "t_note" (no record needed) that appends
// its P1 to `notes` each time it runs.
inline void loadCatalogueWithNote(QStringList& notes)
{
    pvLoadActionCommands();
    std::vector<ActionCommandDef> entries = gActionCommands;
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

} // namespace korva::testing
