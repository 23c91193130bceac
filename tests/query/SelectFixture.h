// A database file with a form of number, text and date fields, a folder tree and users of a
// full-rights and of a standard group, for the selection and saved-query tests.
#pragma once

#include "support/DatabaseFixture.h"

#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <map>

namespace korva::testing {

inline constexpr int32_t numberField = 11;
inline constexpr int32_t textField = 12;
inline constexpr int32_t dateField = 13;
inline constexpr int32_t stockForm = 1;
inline constexpr int32_t otherForm = 2;

class SelectFixture : public DatabaseFixture {
protected:
    SelectFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    // Users by index.
    static constexpr int32_t admin = 0; // full rights
    static constexpr int32_t ann = 1;   // group 5, standard; user id 2

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({{5, "Staff", 2, {}, {}}}, {{2, "Ann", 5}});
        addForm(stockForm);
        addForm(otherForm);
    }

    static void addForm(int32_t formId)
    {
        const int16_t index = int16_t(gDatabase.head.FormCount++);
        FormDef& form = formAt(index);
        form = FormDef{};
        form.Id = formId;
        form.Name = QStringLiteral("Form %1").arg(formId);
        const struct {
            int32_t id;
            const char* type;
        } fields[] = {{numberField, "5"}, {textField, "0"}, {dateField, "3"}};
        for (const auto& f : fields) {
            ElementDef element;
            element.Id = f.id;
            element.Kind = ElText;
            element.Name = QStringLiteral("Field %1").arg(f.id);
            ParSet(element.Params, QStringLiteral("ttype"), QString::fromLatin1(f.type));
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
    }

    // A record listed at the end of the folder's records; answers its id.
    static int32_t addListedRecord(int32_t folderId, const std::map<int32_t, QString>& values, int32_t formId = stockForm)
    {
        return addListedRecordOfForm(folderId, formId, values);
    }
};

} // namespace korva::testing
