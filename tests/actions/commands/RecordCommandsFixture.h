// A new database shown in the main window with the program's action catalogue, two folders
// for records and a standard user, and helpers to run one record command and read back what
// the file holds.
#pragma once

#include "mainwindow/OpenWindowFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "folderview/FolderShow.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/RecordValues.h"
#include "support/RecordGridRows.h"

#include <QStringList>

#include <vector>

namespace korva::testing {

class RecordCommandsFixture : public OpenWindowFixture {
protected:
    static constexpr int32_t standardUser = 1; // index in gUsers: a group of level 2

    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        pvLoadActionCommands();
        recordForm = formAt(0).Id;
        titleField = formAt(0).MainFieldId;
        folderA = addFolder(mainFolderId, QStringLiteral("A"));
        folderB = addFolder(mainFolderId, QStringLiteral("B"));
        // Opened again, so that the folder tree holds the new folders.
        ASSERT_TRUE(reopen(path));
        takeMessages();
        resetLog();
    }

    // Runs the command as an outermost action with the parameters P1.. and the context record.
    QString run(const QString& code, const QStringList& p, RecordData& record = gDatabase.curRecord)
    {
        ActionLine action;
        action.Code = code;
        for (int i = 0; i < p.size() && i < actionParamSlots; ++i)
            action.P[size_t(i)] = p[i];
        return pvRunActionLine(pvBuildActionLine(action), record, form, vars, false, false);
    }

    // The variable holds the ids as a record list ("05  " and its name names them).
    void setIds(const QString& name, const std::vector<int32_t>& ids)
    {
        QString text;
        pvJoinIdList(ids, text, int32_t(ids.size()), QStringLiteral(" "));
        pvSetVar(vars, name, text);
    }

    // A record of the form with the title, listed at the end of the folder.
    int32_t listed(int32_t folderId, const char* title)
    {
        return addListedRecordOfForm(folderId, recordForm, {{titleField, QString::fromUtf8(title)}});
    }

    static RecordData stored(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, true));
        return record;
    }
    static std::vector<int32_t> listedIds(int32_t folderId)
    {
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        return {folder.RecordIds.begin(), folder.RecordIds.begin() + folder.RecordCount};
    }
    QStringList titles(int32_t folderId) const
    {
        QStringList out;
        for (int32_t id : listedIds(folderId))
            out << qeGetData(stored(id), titleField);
        return out;
    }
    static QStringList scriptErrors()
    {
        QStringList rows;
        for (const LogRow& row : logWindowRows())
            if (row.kind == QLatin1String("error"))
                rows << row.text;
        return rows;
    }
    static void show(int32_t folderId) { frSetRoot(folderId, 0, true); }

    VarStore vars;
    int32_t recordForm = 0; // the database's one form
    int32_t titleField = 0;
    int32_t folderA = 0;
    int32_t folderB = 0;
};

} // namespace korva::testing
