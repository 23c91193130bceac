/*
 * Checks how the form designer is entered: the successful opening through suOpenFormDesigner, the
 * refusals of dmOpenFormDesigner, and the edition hooks, which answer with empty strings here. The
 * tests steer the code through globals (net mode, current user and group, form parameters) and
 * read the outcome back from them. The designer is modal, so its checks run in a handler
 * registered before the call that opens it.
 */
#include "RecordsFixture.h"

#include "base/EditionHooks.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/DialogsState.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/FormStream.h"
#include "store/NewRecord.h"

#include <QImage>

namespace korva {
namespace {

namespace drive = ui::testing;

using testing::firstFolder;
using testing::standardIndex;

class DesignerEntryTest : public testing::RecordsFixture {
protected:
    void TearDown() override
    {
        // A UI problem the driver noted fails the test that caused it, and taking the list empties
        // it for the next one.
        EXPECT_TRUE(drive::takeProblems().isEmpty());
        gDialogsState.designerOpen = false;
        RecordsFixture::TearDown();
    }
};

TEST_F(DesignerEntryTest, EveryHookAnswersNothingInThisEdition)
{
    EXPECT_EQ(akGetEditionValue(QStringLiteral("lang")), QString());
    EXPECT_EQ(akGetEditionValue(QStringLiteral("project_path")), QString());
    for (const char* event : {"start", "start_welcome", "DB_JUST_LOADED", "frSetRecord", "nett_x", "users_edited"})
        EXPECT_EQ(akOnEvent(QLatin1String(event), QStringLiteral("1")), QString()) << event;
    EXPECT_FALSE(akGetAppIcon().isNull());
    const RecordData made = qeNewRecord(firstFolder, 1, testing::adminIndex, true, true, {}, false);
    EXPECT_TRUE(frSetRecord(made.Id, false, false, false))
        << "the frSetRecord event never keeps a record from being shown";
}

TEST_F(DesignerEntryTest, DesignerOpensModallyOnTheFirstFormAndShowsTheFolderAgain)
{
    formAt(0).Params = QStringLiteral("");
    // Set to 1 here so that the 0 read at the end can only come from the designer's run.
    ParSet(formAt(0).Params, QStringLiteral("just_created"), QStringLiteral("1"));
    ParSet(gDbHead.Params, QStringLiteral("rtfbox_butt"), QStringLiteral("1"));
    neLoadRoot(firstFolder, gDatabase.curFolder, true);
    gCurFormIndex = -1;
    gDatabase.recWindowsStale = false;

    QString shot;
    bool openWhileShown = false;
    // Must be registered before the designer opens, because suOpenFormDesigner returns only once
    // the window is closed. The handler writes to locals of this test by reference.
    drive::answerNextModal([&](QWidget* window) {
        auto* designer = qobject_cast<DesignerForm*>(window);
        ASSERT_NE(designer, nullptr);
        openWhileShown = gDialogsState.designerOpen;
        EXPECT_FALSE(designer->PlaceHerePic->isVisible());
        const ui::PictureBox* canvas = designer->MainPic;
        EXPECT_NEAR((*designer->SelPic)(7)->Left(), canvas->Left() + canvas->Width(), 15)
            << "the form is selected: the top-right handle sits at the canvas's corner";
        EXPECT_TRUE((*designer->SelPic)(7)->isVisible());
        // With two or more entries the second is selected, index 1; with one or none nothing is,
        // index -1.
        EXPECT_EQ((*designer->RTFCombo)(1)->ListIndex(), (*designer->RTFCombo)(1)->count() > 1 ? 1 : -1);
        shot = drive::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/designer.png"));
        window->close();
    });
    suOpenFormDesigner();

    // Starts false, so true also proves that the handler ran.
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(gDialogsState.designerOpen);
    EXPECT_TRUE(gDatabase.recWindowsStale);
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_EQ(gDatabase.curFolder.Id, firstFolder) << "the folder that was shown is shown again";
    EXPECT_EQ(ParGetNum(formAt(0).Params, QStringLiteral("just_created")), 0);
}

TEST_F(DesignerEntryTest, RefusedWhileSharedOrForOthersThanAdministrators)
{
    // Each case breaks one condition only: the first two keep the administrator and change the net
    // mode, the third keeps mode 0 and changes the user.
    const struct {
        const char* name;
        int16_t netMode;
        int32_t user;
        QString message;
    } cases[] = {
        {"shared", 1, testing::adminIndex, txGetText(1850, 2)},
        {"opened from a server", 2, testing::adminIndex, txGetText(1850, 2)},
        {"not an administrator", 0, standardIndex, txGetText(2548, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gNetMode = c.netMode;
        gCurUser = c.user;
        // The group is stored apart from the user and has to be switched along with it.
        gDatabase.curGroup = gDatabase.users[size_t(c.user)].GroupIndex;
        // Drops earlier messages, so the list compared below holds this case's refusal alone.
        takeMessages();
        dmOpenFormDesigner();
        EXPECT_FALSE(gDialogsState.designerOpen);
        EXPECT_EQ(takeMessages(), QStringList{c.message});
    }
    gNetMode = 0;
    gCurUser = testing::adminIndex;
    gDatabase.curGroup = gDatabase.users[0].GroupIndex;
}

} // namespace
} // namespace korva
