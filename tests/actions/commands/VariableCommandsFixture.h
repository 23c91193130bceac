// The picker database (PickerFixture) with the program's action catalogue loaded, and helpers
// to run one action of the variable commands on a record with a store of variables.
#pragma once

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "formula/MathCatalogue.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/RecordElement.h"
#include "support/PickerFixture.h"

#include <QStringList>

namespace korva::testing {

class VariableCommandsFixture : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        pvLoadActionCommands();
        ASSERT_TRUE(mathLoadFunctionTable());
        ASSERT_GE(pvFindActionCode(QStringLiteral("var_strn")), 0);
        EXPECT_TRUE(neLoadQeRec(items[0], hammer, false, true));
        txIntMapClear(gDatabase.recVisibleMap);
    }

    void TearDown() override
    {
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        PickerFixture::TearDown();
    }

    // Runs the action as a script would (failures reported, "" answered) on the record.
    QString run(RecordData& record, const QString& code, const QStringList& params)
    {
        ActionLine action;
        action.Code = code;
        for (int i = 0; i < params.size() && i < actionParamSlots; ++i)
            action.P[size_t(i)] = params[i];
        return pvRunActionLine(pvBuildActionLine(action), record, nullptr, vars, false, false);
    }
    QString run(const QString& code, const QStringList& params) { return run(hammer, code, params); }

    QString var(const QString& name) { return pvGetVarValue(vars, name, false, false, true); }

    // The script errors logged since the last call, without the line and action they name.
    static QStringList takeScriptErrors()
    {
        QStringList errors;
        for (const LogRow& row : logWindowRows())
            if (row.kind == QLatin1String("error"))
                errors << row.text.section(QStringLiteral(": "), 1).section(QStringLiteral("\r\nAction:"), 0, 0);
        resetLog();
        return errors;
    }

    VarStore vars;
    RecordData hammer; // the first record of the stock, of the item form
};

} // namespace korva::testing
