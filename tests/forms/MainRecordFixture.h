// A database whose form "Item" has fields with save rules, two folders of its records, and the
// main window showing the first record: the ground of the tests of saving and showing records.
#pragma once

#include "mainwindow/OpenWindowFixture.h"

#include "base/Program.h"
#include "folderview/FolderShow.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewObjects.h"
#include "store/RecordSetData.h"

#include <utility>

namespace korva::testing {

class MainRecordFixture : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gProgram.barHeightTwips
            = int16_t(22 * gProgram.twipsPerPixelY); // as the program sets them at start-up
        gProgram.barButtonTwips = int16_t(40 * gProgram.twipsPerPixelX);
        form->show();
        formId = formAt(0).Id;
        name = formAt(0).MainFieldId;
        formAt(0).Elements[0].Name = QStringLiteral("Name");
        code = addElement(QStringLiteral("Code"), ElText, params({{"sys_unique", "1"}, {"sys_mandatory", "2"}}));
        price = addElement(QStringLiteral("Price"), ElText, params({{"sys_mandatory", "2"}}));
        size = addElement(QStringLiteral("Size"), ElText, params({{"sys_mandatory", "2"}}));
        note = addElement(QStringLiteral("Note"), ElMultiLine, params({{"sys_mandatory", "1"}}));
        ieRebuildFieldCache();
        ASSERT_TRUE(neSaveAllFR());
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        archive = addFolder(mainFolderId, QStringLiteral("Archive"));
        hammer = addItem(stock, "Hammer", "H1");
        saw = addItem(stock, "Saw", "S1");
        drill = addItem(archive, "Drill", "D1");
        // Until the form engine builds forms, the main window counts the form as built.
        gCurFormIndex = 0;
        gMainFormBuiltId = formId;
        frSetRoot(stock, hammer, false);
        ASSERT_EQ(gDatabase.curRecord.Id, hammer);
        takeMessages();
    }

    int32_t addElement(const QString& elementName, int16_t kind, const QString& elementParams)
    {
        FormDef& f = formAt(0);
        const int16_t index = f.ElementCount;
        neInitElement(0, index, kind);
        f.ElementCount = int16_t(index + 1);
        ElementDef& e = f.Elements[size_t(index)];
        e.Name = elementName;
        e.Params = elementParams;
        return e.Id;
    }

    int32_t addItem(int32_t folderId, const char* itemName, const char* itemCode)
    {
        return addListedRecordOfForm(folderId, formId,
            {{name, QString::fromUtf8(itemName)}, {code, QString::fromUtf8(itemCode)}, {price, QStringLiteral("12")},
                {size, QStringLiteral("L")}, {note, QStringLiteral("steel")}});
    }

    // The value as the database file holds it.
    static QString stored(int32_t recordId, int32_t fieldId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return qeGetData(record, fieldId);
    }

    // A user's edit of the shown record.
    static void edit(int32_t fieldId, const QString& value)
    {
        ASSERT_TRUE(qeSetData(gDatabase.curRecord, fieldId, value, true, QString()));
    }

    int32_t formId = 0;
    int32_t name = 0, code = 0, price = 0, size = 0, note = 0;
    int32_t stock = 0, archive = 0;
    int32_t hammer = 0, saw = 0, drill = 0;
};

} // namespace korva::testing
