// A database with a folder tree, a recycle bin, a form whose fields carry uniqueness rules and
// events, an administrator and a standard user, messages answered without a window.
#pragma once

#include "support/DatabaseFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "platform/winapi/WinApi.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderRecordEdits.h"
#include "store/FormDef.h"
#include "store/MenuImages.h"
#include "store/UniqueValues.h"
#include "tableview/RecordRows.h"

#include <QFile>

namespace korva::testing {

// Users by index.
inline constexpr int32_t adminUser = 0; // group 1, full rights
inline constexpr int32_t staffUser = 1; // group 5, standard

// Fields of form 1.
inline constexpr int32_t nameField = 1;
inline constexpr int32_t codeField = 2;   // unique in its folder
inline constexpr int32_t serialField = 3; // unique in the whole database
inline constexpr int32_t buttonField = 4; // event 1 on ("-1"), event 2 set to "2" (off)

class EventsFixture : public DatabaseFixture {
protected:
    EventsFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gDbClosed = 0;
        loginAdministrator({{5, "Staff", 2, {}, {}}}, {{2, "Ann", 5}});
        gProgram.rightEnabled.fill(1);
        gUserRights.fill(1);

        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        archive = addFolder(mainFolderId, QStringLiteral("Archive"));
        bin = addFolder(mainFolderId, QStringLiteral("Recycle Bin"));
        gDatabase.head.RecycleBinId = bin;

        gDatabase.head.FormCount = 1;
        FormDef& form = formAt(0);
        form = FormDef{};
        form.Id = 1;
        form.Name = QStringLiteral("Item");
        form.Elements = {element(nameField, ElText, "Name", {}),
            element(codeField, ElText, "Code", {{"sys_unique", "1"}}),
            element(serialField, ElText, "Serial", {{"sys_unique", "2"}}),
            element(buttonField, ElButton, "Go",
                {{"onevent_use1", "-1"}, {"onevent_use2", "2"}})};
        form.ElementCount = int16_t(form.Elements.size());
        ieRebuildFieldCache();

        std::vector<ActionCommandDef> entries(1);
        entries[0].Code = QStringLiteral("t_probe");
        entries[0].DisplayText = QStringLiteral("SCR  t_probe");
        setActionCommands(std::move(entries));
        probes.clear();
        registerAction(QStringLiteral("t_probe"), [this](ActionContext& c) {
            probes << c.Action.P[0] + u'=' + pvGetVarValue(c.Vars, QStringLiteral("old_value"));
            return QStringLiteral("0");
        });
    }
    void TearDown() override
    {
        winapi::setShellOpenHandler({});
        DatabaseFixture::TearDown();
    }

    // A new record of form 1 with the values, listed at the end of its folder's records.
    static int32_t addRecord(int32_t folderId, std::initializer_list<std::pair<int32_t, const char*>> values = {})
    {
        const int32_t id = DatabaseFixture::addRecord(folderId, values);
        changeFolder(folderId, [id](FolderInfo& folder) { qeAppendFolderRecords(folder, &id, 1); });
        return id;
    }

    static ElementDef element(int32_t id, ElementKind kind, const char* name,
        std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        ElementDef e;
        e.Id = id;
        e.Kind = kind;
        e.Name = QString::fromUtf8(name);
        e.Params = params(entries);
        return e;
    }

    // An action list that runs t_probe with the label.
    static QString probeAction(const QString& label)
    {
        ActionLine line;
        line.Code = QStringLiteral("t_probe");
        line.P[0] = label;
        return pvBuildActionLine(line);
    }

    static void setElementParam(int32_t elementId, const QString& key, const QString& value)
    {
        for (ElementDef& e : formAt(0).Elements) {
            if (e.Id == elementId)
                ParSet(e.Params, key, value);
        }
    }

    static QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static RecordData loadRecord(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, false, true));
        return record;
    }

    int32_t stock = 0, archive = 0, bin = 0;
    QStringList probes; // "label=old value" for each t_probe run
};

} // namespace korva::testing
