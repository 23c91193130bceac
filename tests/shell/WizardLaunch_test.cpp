// The wizard launcher's checks before a page opens: the database used alone, an administrator,
// room for another record type.
#include "base/LanguageTexts.h"
#include "dialogs/WizardLaunch.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korva;
using namespace korva::testing;

namespace {

class WizardLaunchTest : public DatabaseFixture {
protected:
    WizardLaunchTest()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void TearDown() override
    {
        // The last handler refers to a list that lived inside the loop of the test, so it is
        // removed before the base class tears down.
        setWizardWindow({});
        DatabaseFixture::TearDown();
    }
};

} // namespace

TEST_F(WizardLaunchTest, EachPageMakesItsOwnChecksBeforeTheWindowOpens)
{
    const QString notAlone = txGetText(1850, 2);
    const QString notAdmin = txGetText(2548, 0);
    // The message names 256 as the limit, while the table below shows 254 record types still
    // accepted and 255 refused.
    const QString tooMany = txGetText(810, 0) + QStringLiteral("256") + txGetText(810, 1);
    const struct {
        int16_t page;
        int16_t netMode;
        bool admin;
        int32_t forms;
        const char* refusal; // "" when the page opens
    } cases[] = {
        { 0, 1, false, 1, "" },
        { 6, 2, false, 1, "" }, // connecting needs neither
        { 10, 1, false, 1, "" },
        { 9, 0, false, 1, "admin" },
        { 9, 1, true, 1, "" }, // sharing needs an administrator only
        { 1, 0, false, 1, "admin" },
        { 3, 1, true, 1, "alone" },
        { 8, 2, true, 1, "alone" },
        { 4, 0, false, 1, "admin" },
        { 4, 0, true, 254, "" },
        { 4, 0, true, 255, "forms" },
    };
    // Adds one group and one user beside the administrator, so index 0 logs in the administrator
    // and index 1 the clerk.
    loginAdministrator({ { 2, QStringLiteral("Clerks"), 2, {}, {} } }, { { 2, "clerk", 2 } });
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " net mode " << c.netMode << " admin "
                                          << c.admin << " forms " << c.forms);
        std::vector<int16_t> opened;
        // Always confirms, so a false from suOpenWizardPage can come only from a check made before
        // the window. The list shows separately whether the window was reached.
        setWizardWindow([&opened](int16_t page, QString&, QString&) {
            opened.push_back(page);
            return true;
        });
        // The network mode and the number of record types are set directly in memory, which lets
        // each row choose its state without sharing a database or creating hundreds of types.
        gNetMode = c.netMode;
        gDatabase.head.FormCount = c.forms;
        loginAs(c.admin ? 0 : 1);
        // Drops what earlier steps may have shown, so the messages read after the call belong to
        // this page alone.
        takeMessages();
        QString input;
        QString tag;
        const bool answer = suOpenWizardPage(c.page, input, tag);
        const QString refusal = QString::fromLatin1(c.refusal);
        EXPECT_EQ(answer, refusal.isEmpty());
        EXPECT_EQ(opened.size(), refusal.isEmpty() ? 1u : 0u);
        const QStringList shown = takeMessages();
        if (refusal.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|');
        else
            EXPECT_EQ(shown,
                QStringList { refusal == "alone" ? notAlone
                        : refusal == "admin"     ? notAdmin
                                                 : tooMany });
    }
    // The mode is a global that outlives the test, so it goes back to the value for a database
    // used alone.
    gNetMode = 0;
}
