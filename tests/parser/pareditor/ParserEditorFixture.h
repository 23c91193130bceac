// The database of the parser editor's tests: the administrator and a clerk of a standard group
// logged in, and two record types, "Order" (Number, Customer) and "Contact" (Name).
#pragma once

#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/FormBuilders.h"

namespace korva::testing {

inline constexpr int32_t orderForm = 1, contactForm = 2, numberField = 11, customerField = 12, nameField = 21;

class ParserEditorFixture : public DatabaseFixture {
protected:
    ParserEditorFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gDatabase.users.clear();
        loginAdministrator({ { 2, QStringLiteral("Staff"), 2, {}, {} } }, { { 2, "Clerk", 2 } });
        gDatabase.head.FormCount = 2;
        formAt(0) = form(orderForm, "Order", { field(numberField, "Number", ElText), field(customerField, "Customer", ElText) });
        formAt(1) = form(contactForm, "Contact", { field(nameField, "Name", ElText) });
        ieRebuildFieldCache();
    }

    void TearDown() override
    {
        formAt(0) = FormDef {};
        formAt(1) = FormDef {};
        gDatabase.head.FormCount = 0;
        DatabaseFixture::TearDown();
    }
};

} // namespace korva::testing
