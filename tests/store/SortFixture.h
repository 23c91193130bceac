// A database with two forms of every field kind, records in the main folder and a private
// folder, and an administrator (full rights) and a staff user who may not read the private one.
#pragma once

#include "support/DatabaseFixture.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <initializer_list>
#include <utility>

namespace korva::testing {

struct ElementSpec {
    int32_t id;
    int16_t kind;
    const char* params;
};

class SortFixture : public DatabaseFixture {
protected:
    SortFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    static constexpr int32_t admin = 0;
    static constexpr int32_t staff = 1;

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        privateFolder = addFolder(mainFolderId, QStringLiteral("Private"), params({{"!c", "1"}, {"2!g", "0"}}));
        loginAdministrator({{2, "Staff", 2, {}, {}}}, {{2, "Sam", 2}});
    }

    // A form with the elements (params "key=value;key=value"), the first one its main field.
    static FormDef& addForm(int32_t id, std::initializer_list<ElementSpec> elements, const char* formParams = "")
    {
        FormDef& form = formAt(gDatabase.head.FormCount++);
        form = FormDef{};
        form.Id = id;
        form.Params = splitParams(formParams);
        for (const ElementSpec& e : elements) {
            ElementDef element;
            element.Id = e.id;
            element.Kind = e.kind;
            element.Params = splitParams(e.params);
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
        form.MainFieldId = form.Elements.empty() ? 0 : form.Elements.front().Id;
        ieRebuildFieldCache();
        return form;
    }

    static QString splitParams(const char* text)
    {
        QString par;
        for (const QString& pair : QString::fromUtf8(text).split(u';', Qt::SkipEmptyParts))
            ParSet(par, pair.section(u'=', 0, 0), pair.section(u'=', 1));
        return par;
    }

    // A new stored record of the form in the folder; answers its id.
    static int32_t addRecordOf(int32_t formId, int32_t folderId, std::initializer_list<std::pair<int32_t, QString>> values)
    {
        return storeRecord(folderId, formId, values);
    }

    // The record as stored, read past every cache.
    static RecordData stored(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, true));
        return record;
    }

    static RecordData loaded(int32_t id)
    {
        RecordData record;
        (void)neLoadQeRec(id, record, false, false); // one the user may not read comes back empty, as compared
        return record;
    }

    int32_t privateFolder = 0;
};

} // namespace korva::testing
