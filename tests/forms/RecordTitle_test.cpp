// Record titles and the record bar that shows the current record's title.
#include "MainRecordFixture.h"

#include "actions/ActionsState.h"
#include "actions/RecordTitle.h"
#include "forms/RecordMenus.h"
#include "mainwindow/RecordBarPrepare.h"
#include "mainwindow/RecordLinks.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/EngineStream.h"

#include <QDir>

using namespace korva;

namespace {

using RecordTitle = korva::testing::MainRecordFixture;

// The title field wins whenever the form has it, even with a formula set. The formula is used when
// the field is gone, and with neither the title is empty.
TEST_F(RecordTitle, TheTitleFieldElseTheTitleFormula)
{
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(saw, record, false, true));
    const struct {
        const char* what;
        bool titleFieldExists;
        const char* formula;
        const char* title;
    } cases[] = {
        {"the title field's text", true, "Item", "Saw"},
        {"a title field no longer on the form: the formula", false, "Item of the stock", "Item of the stock"},
        {"neither", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 999 is the id of no element on the form, which is how a title field deleted from the
        // form looks to the lookup.
        formAt(0).MainFieldId = c.titleFieldExists ? name : 999;
        ParSet(formAt(0).Params, QStringLiteral("title_tf"), QString::fromUtf8(c.formula));
        EXPECT_EQ(frRecordTitle(record), QString::fromUtf8(c.title));
    }
}

TEST_F(RecordTitle, ALookupByIdSaysWhetherTheRecordWasFound)
{
    // An empty title is ambiguous by itself, so callers that must know whether the record exists
    // read titleLookupFound right after the call; each lookup sets it anew.
    EXPECT_EQ(frRecordTitleById(saw), QStringLiteral("Saw"));
    EXPECT_TRUE(gActionsState.titleLookupFound);

    // Has a price but no name, so its title is empty although the record exists.
    const int32_t untitled = addListedRecordOfForm(stock, formId, {{price, QStringLiteral("3")}});
    EXPECT_EQ(frRecordTitleById(untitled), QString());
    EXPECT_TRUE(gActionsState.titleLookupFound) << "a record with an empty title was found";

    f2DeleteEl(untitled);
    EXPECT_EQ(frRecordTitleById(untitled), QString());
    EXPECT_FALSE(gActionsState.titleLookupFound);
    EXPECT_EQ(frRecordTitleById(0), QString());
    EXPECT_FALSE(gActionsState.titleLookupFound);
}

TEST_F(RecordTitle, TheRecordBarShowsTheFirstLineOfTheCurrentRecordsTitle)
{
    // The caption ends at the first line break, whether it is written as a line feed or with a
    // carriage return before it. A title that starts with a break gives an empty caption; the
    // second line does not move up.
    const struct {
        const char* title;
        const char* caption;
    } cases[] = {
        {"Claw hammer", "Claw hammer"},
        {"Claw hammer\r\nsteel, 500 g", "Claw hammer"},
        {"\r\nsteel, 500 g", ""},
        {"Claw hammer\nsteel, 500 g", "Claw hammer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        edit(name, QString::fromUtf8(c.title));
        frDrawRecordBar(gDatabase.curRecord);
        EXPECT_EQ(form->RecordBarPic->Tag(), QString::fromUtf8(c.caption));
        EXPECT_EQ(frRecordTitle(gDatabase.curRecord), QString::fromUtf8(c.title))
            << "other callers get the whole title";
    }
}

TEST_F(RecordTitle, ALongTitleEndsBeforeTheStatusLabelWithAnEllipsis)
{
    // Wide enough to run past the label in any usual font, so the text has to be shortened.
    edit(name, QString(300, QLatin1Char('W')));
    form->RecInfoLab->setCaption(QStringLiteral("Being changed"));
    form->RecInfoLab->setVisible(true);
    // The label's left edge, in twips, is the limit the title has to keep to.
    form->RecInfoLab->setLeft(4000);
    frDrawRecordBar(gDatabase.curRecord);
    const QString shown = form->RecordBarPic->Tag();
    ASSERT_TRUE(shown.endsWith(QStringLiteral("\u2026"))) << shown.toStdString();
    // The 24 pixels in front of the text are turned into twips first, so that the sum is in the
    // same unit as the label's position of 4000.
    EXPECT_LE(24.0 * gProgram.twipsPerPixelX + form->RecordBarPic->TextWidth(shown), 4000);
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    ui::testing::screenshot(form->RecordBarPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-bar-long-title.png"));
}

TEST_F(RecordTitle, Screenshot)
{
    // A record with two attachments and three links, its bar as the main window shows it.
    QString files;
    // The attachment count is kept as a parameter inside the value of field -10.
    ParSet(files, QStringLiteral("filen"), QStringLiteral("2"));
    edit(-10, files);
    // Links are ids parted by blanks, so this value counts as three, as checked below.
    edit(-20, QStringLiteral("5 6 7"));
    edit(name, QStringLiteral("Claw hammer\r\nsteel, 500 g"));
    pvPrepareRecordBar(); // the strip's image sheet, as the first work mode of a run draws it
    frDrawRecordBar(gDatabase.curRecord);
    ui::testing::runEvents();
    EXPECT_EQ(form->RecLinkPic->width(), 80);
    EXPECT_EQ(form->RecordBarPic->Tag(), QStringLiteral("Claw hammer"));
    EXPECT_EQ(recordLinkCounts(gDatabase.curRecord).links, 3);
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    ui::testing::screenshot(form->RecordBarPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-bar.png"));
    ui::testing::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-bar-window.png"));
}

} // namespace
