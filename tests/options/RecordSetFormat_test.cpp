// The record-set tab of the value-format page on a real database: the first record type's
// fields to insert, and the format it starts with.
#include "dialogs/OptionsDialogLaunch.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/FormLookups.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::DatabaseFixture;
namespace driver = korva::ui::testing;

namespace {

// Runs one pass through the format dialog on a new database. The test queues a handler for the
// next modal window, and the launcher call then opens the dialog and hands it to that handler,
// which reads the lists, adds a field and presses OK. The field names and the returned format are
// checked after the dialog has closed. The fixture installs the dialog window before the test and
// checks for driver problems after it.
class RecordSetFormat : public DatabaseFixture {
protected:
    RecordSetFormat()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        installOptionsDialogWindow();
    }
    void TearDown() override
    {
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        DatabaseFixture::TearDown();
    }
};

} // namespace

TEST_F(RecordSetFormat, TheTabListsTheFirstRecordTypesFieldsAndStartsAFormatWithTheFirst)
{
    ASSERT_GE(formIdAt(0), 0) << "a new database has a record type";
    QStringList fields;
    // The result is known once the dialog closes, so the handler fills fields by reference while
    // suEditFieldFormat is still running.
    const QString result = [&] {
        driver::answerNextModal([&](QWidget* w) {
            auto& form = *qobject_cast<OptionsForm*>(w);
            driver::click(form.MainTab, form.MainTab->tabRect(5).center()); // "form5"
            for (int i = 0; i < form.FormatExList->ListCount(); ++i)
                fields << form.FormatExList->List(i);
            EXPECT_EQ(form.FormatExList->ListIndex(), 0);
            EXPECT_EQ(form.FTestText->Text(), QStringLiteral("0"));
            if (fields.size() > 1) {
                // The format begins with the first field between bars, so a first field called
                // Name gives "rset |Name|, ".
                EXPECT_EQ(form.FormatText->Text(), QStringLiteral("rset |") + fields[0] + QStringLiteral("|, "));
                form.FormatExList->setListIndex(1);
                driver::doubleClick(form.FormatExList, form.FormatExList->visualItemRect(form.FormatExList->item(1)).center());
                EXPECT_TRUE(form.FormatText->Text().contains(QLatin1Char('|') + fields[1] + QLatin1Char('|')))
                    << form.FormatText->Text();
            }
            driver::click(form.OkButt);
        });
        return suEditFieldFormat(QStringLiteral("text UCASE"), 1);
    }();
    // This has to stop the test on an empty list, because last() needs at least one entry.
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(fields.last(), QStringLiteral("_id"));
    EXPECT_GT(fields.size(), 1) << "the record type's fields come before \"_id\"";
    // The call was given "text UCASE", so a result starting with "rset |" shows that OK returned
    // the new format in its place.
    EXPECT_TRUE(result.startsWith(QStringLiteral("rset |"))) << result;
}
