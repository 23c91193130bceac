// The launcher of the find window: what the find window is given. The timer editor's launcher
// is tested with the editor (tests/actions, TimerForm_test).
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/DialogLaunchers.h"
#include "store/FolderAncestry.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <optional>

namespace korva {
namespace {

// Starts each test with the rights switched on, so a test only turns off the one it is about. The
// rights are globals, hence the saving and restoring around it.
class FindTimersLaunch : public testing::PickerFixture {
protected:
    void SetUp() override
    {
        testing::PickerFixture::SetUp();
        savedRights = gProgram.rightEnabled;
        savedUserRights = gUserRights;
        gProgram.rightEnabled.fill(1);
        gUserRights.fill(1);
        takeMessages();
    }
    void TearDown() override
    {
        // The callback a test installs may refer to its local variables, which are gone by now, so
        // it must not stay behind for a later caller.
        setFindWindow({});
        gProgram.rightEnabled = savedRights;
        gUserRights = savedUserRights;
        testing::PickerFixture::TearDown();
    }
    std::array<uint8_t, rightCount> savedRights{};
    std::array<uint8_t, 101> savedUserRights{};
};

TEST_F(FindTimersLaunch, TheFindWindowGetsTheFolderTheTextAndTheRecordTypes)
{
    // Optional, so that a find window that was never called fails the ASSERT below instead of
    // comparing default values.
    std::optional<FindWindowSetup> given;
    setFindWindow([&given](const FindWindowSetup& setup) { given = setup; });
    suShowFindDialog(tools, QStringLiteral("hammer"));
    ASSERT_TRUE(given);
    EXPECT_TRUE(given->replaceAllowed);
    EXPECT_EQ(given->folderId, tools);
    EXPECT_EQ(given->folderPath, qeFolderPath(tools, false));
    EXPECT_EQ(given->searchText, std::optional<QString>(QStringLiteral("hammer")));
    // The first entry, with id 0, stands for all record types; the real ones follow, and names and
    // ids run in step.
    ASSERT_EQ(given->formNames.size(), 3);
    EXPECT_EQ(given->formNames[0], txGetText(460, 0));
    EXPECT_EQ(given->formNames[2], QStringLiteral("Supplier"));
    EXPECT_EQ(given->formIds, (QList<int32_t>{0, itemForm, supplierForm}));
    EXPECT_EQ(given->selectedForm, 0) << "two record types: all of them";
}

TEST_F(FindTimersLaunch, ARecordOrUnknownIdSearchesTheMainFolderAndSkipKeepsTheLastText)
{
    // Neither a record's id nor an unknown one is a folder, so both fall back to folder 3.
    for (const int32_t id : {items[0], 987654}) {
        const FindWindowSetup setup = findWindowSetup(id, QStringLiteral("[skip]"));
        EXPECT_EQ(setup.folderId, 3);
        EXPECT_EQ(setup.folderPath, txGetText(456, 0)) << "the whole database, not a folder the tree never shows";
        EXPECT_FALSE(setup.searchText) << "the last search's text stays";
    }
}

TEST_F(FindTimersLaunch, OneShownRecordTypeIsChosenAndReplaceNeedsItsRight)
{
    // Hiding one of the two record types leaves two entries, "all" and the remaining one.
    // selectedForm is a position in that list, not a record type id.
    formAt(1).Hidden = 1;
    gProgram.rightEnabled[47] = 0;
    const FindWindowSetup setup = findWindowSetup(stock, QString());
    EXPECT_EQ(setup.formNames.size(), 2);
    EXPECT_EQ(setup.selectedForm, 1) << "the one record type";
    EXPECT_FALSE(setup.replaceAllowed);
    // An empty search text is still passed on as a text, unlike [skip], which leaves the optional
    // unset.
    EXPECT_EQ(setup.searchText, std::optional<QString>(QString()));
}

} // namespace
} // namespace korva
