// The database of the selection tests (two forms of number, text and date fields, an
// administrator) with the program's action catalogue, for running the print, export, outside-
// database and special commands as a script runs them.
#pragma once

#include "CommandRun.h"
#include "query/SelectFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ExtDbConnection.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/QStringPrinting.h"


namespace korva::testing {

class OutputFixture : public SelectFixture {
protected:
    void SetUp() override
    {
        SelectFixture::SetUp();
        gProgram.appPath = findProgramFolder();
        pvLoadActionCommands();
        gDatabase.head.FilePath = path;
    }
    void TearDown() override
    {
        extDbClose();
        setActionCommands({});
        SelectFixture::TearDown();
    }

    // Runs the action as a button runs it, on the record with the script's variables; a
    // failure it does not handle is reported as a script error and answers "".
    QString run(const QString& code, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {},
        const QString& p4 = {})
    {
        return runOn(context, code, p1, p2, p3, p4);
    }
    QString runOn(RecordData& record, const QString& code, const QString& p1 = {}, const QString& p2 = {},
        const QString& p3 = {}, const QString& p4 = {}, QWidget* form = nullptr)
    {
        ActionLine action;
        action.Code = code;
        action.P = {p1, p2, p3, p4, {}};
        return pvRunActionLine(pvBuildActionLine(action), record, form, vars, false, false);
    }

    // The texts of the script errors logged since the last call.
    static QStringList takeScriptErrors()
    {
        QStringList errors;
        for (const LogRow& row : logWindowRows()) {
            if (row.kind != QLatin1String("error"))
                continue;
            const QString first = row.text.section(QStringLiteral("\r\n"), 0, 0);
            errors << first.mid(first.indexOf(QStringLiteral(": ")) + 2);
        }
        resetLog();
        return errors;
    }

    RecordData context;
    VarStore vars;
};

} // namespace korva::testing
