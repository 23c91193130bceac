// A new database with a small folder tree and records for the picker tests: "Stock" (three
// records of the first form and one of a second form) with "Tools" below it, a folder hidden
// from everybody and a folder that holds pages instead of records.
#pragma once

#include "store/Database.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"

#include <vector>

namespace korva::testing {

class PickerFixture : public DatabaseFixture {
protected:
    PickerFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        itemForm = formAt(0).Id;
        titleField = formAt(0).MainFieldId;
        FormDef& supplier = formAt(gDatabase.head.FormCount++);
        supplier = formAt(0);
        supplier.Id = itemForm + 100;
        supplier.Name = QStringLiteral("Supplier");
        supplierForm = supplier.Id;

        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        tools = addFolder(stock, QStringLiteral("Tools"));
        hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"root_hide_sdk", "1"}}));
        pages = addFolder(mainFolderId, QStringLiteral("Pages"), params({{"root_content_type", "1"}}));
        for (const char* name : {"Hammer", "Saw", "Drill"})
            items.push_back(addListedRecordOfForm(stock, itemForm, {{titleField, QString::fromUtf8(name)}}));
        supplierRecord = addListedRecordOfForm(stock, supplierForm, {{titleField, QStringLiteral("Acme")}});
        neLoadRoot(mainFolderId, gDatabase.curFolder, false);
    }

    int32_t itemForm = 0;
    int32_t supplierForm = 0;
    int32_t titleField = 0;
    int32_t stock = 0, tools = 0, hidden = 0, pages = 0;
    std::vector<int32_t> items;
    int32_t supplierRecord = 0;
};

} // namespace korva::testing
