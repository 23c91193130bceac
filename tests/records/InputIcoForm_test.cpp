// The icon and picture chooser through its launchers: choosing icons and pictures, the no-icon
// choice, the grid's mouse and keys, and adding, renaming, updating and deleting library entries.
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/IconPicker.h"
#include "dialogs/PicturePicker.h"
#include "forms/StoredPictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/testing/Driver.h"
#include "records/InputIcoForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/NetMode.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Runs the icon and picture chooser as its callers do, through suPickIcon and suPickPicture, and
// compares the key they return with the lists in gDbHead. The chooser is modal, so a test first
// queues what is to happen in it with answerIconChooser and then calls the launcher, which returns
// after the window has closed. Dialogs opened from inside the chooser are queued in the same way,
// just before the click that opens them. Changes to the library show in the global head at once
// and outlast a Cancel.
const QString chooserShots = QStringLiteral(KORVA_SCREENSHOT_DIR);
constexpr int cell = InputIcoForm::cellPixels;

// Queues act for the next modal window, so it has to come before the launcher call. The lambda
// holds its own copy of act because it runs after this function has returned; locals that act
// refers to must live until the launcher is back.
void answerIconChooser(std::function<void(InputIcoForm&)> act)
{
    driver::answerNextModal([act](QWidget* w) {
        auto* chooser = qobject_cast<InputIcoForm*>(w);
        ASSERT_NE(chooser, nullptr) << "the chooser";
        act(*chooser);
        // An act that leaves the window open is ended with Cancel; otherwise the launcher would
        // not return. Tests of cancelling rely on this and simply do not press OK.
        if (chooser->isVisible())
            chooser->CancelButt->click();
    });
}

// The middle of grid cell k, in pixels of the grid.
QPoint gridCellCentre(int k) { return {(k % 19) * cell + cell / 2, (k / 19) * cell + cell / 2}; }

// Writes a picture of a single colour, so that a test can recognise its content later from one
// pixel. The file format follows from the extension in name.
QString chooserPictureFile(const QString& name, QColor colour)
{
    QImage picture(80, 50, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = testing::tempPath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

// Gives the tests a new database with four built-in icons and one picture. The cell numbers and
// counts they expect are worked out from that.
class IconChooser : public testing::DatabaseFixture {
protected:
    IconChooser()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        QDir().mkpath(chooserShots);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QString()); // messages show and are answered
        // Stops the test here if the number differs, since index 3 is taken as the last icon and
        // cell 12 as lying beyond it.
        ASSERT_EQ(gDatabase.head.IconCount, 4) << "the built-in icons";
    }
    void TearDown() override
    {
        // Asked before the base class takes the database down, so that a window problem is
        // reported with the test that caused it.
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        DatabaseFixture::TearDown();
    }
    static QString iconKey(int i) { return gDbHead.IconKeys[size_t(i)]; }
};

TEST_F(IconChooser, OkAnswersTheSelectedIconAndCancelTheKeyPassedIn)
{
    // No selection has the value -9, so the check below fails if the callback did not run. Zero or
    // -1 would not do, as both are real answers of SelIcon.
    int selected = -9;
    bool gridShown = false;
    answerIconChooser([&](InputIcoForm& chooser) {
        selected = chooser.SelIcon();
        gridShown = chooser.gridImage().width() == 19 * cell && !chooser.PicPic->isVisible();
        driver::screenshot(&chooser, chooserShots + QStringLiteral("/icon-chooser.png"));
        // Without the no-icon choice, cell k holds icon k.
        chooser.gridPressed(gridCellCentre(3));
        chooser.OkButt->click();
    });
    EXPECT_EQ(suPickIcon(iconKey(1), false), iconKey(3));
    EXPECT_EQ(selected, 1) << "the current key is marked";
    EXPECT_TRUE(gridShown);

    // No OK here: the helper presses Cancel, and the selection of icon 2 is dropped in favour of
    // the key passed in.
    answerIconChooser([](InputIcoForm& chooser) { chooser.gridPressed(gridCellCentre(2)); });
    EXPECT_EQ(suPickIcon(iconKey(1), false), iconKey(1)) << "cancelled";
}

TEST_F(IconChooser, TheNoIconCellAndTheKeysKeepToTheGrid)
{
    int selected = -9;
    std::vector<int> moves;
    // With the no-icon choice offered, SelIcon is -1 for it and icon i sits in cell i + 1. From 0,
    // Left goes to -1 and a second Left stays there.
    answerIconChooser([&](InputIcoForm& chooser) {
        selected = chooser.SelIcon();
        chooser.gridKey(Qt::Key_Left);
        moves.push_back(chooser.SelIcon());
        chooser.gridKey(Qt::Key_Left);
        moves.push_back(chooser.SelIcon());
        // A row is 19 cells, so Down from the no-icon cell would land beyond the four icons; the
        // selection stops at the last one, 3.
        chooser.gridKey(Qt::Key_Down);
        moves.push_back(chooser.SelIcon());
        chooser.gridPressed(gridCellCentre(1)); // the first icon: cell 0 is the no-icon cell
        moves.push_back(chooser.SelIcon());
        chooser.gridPressed(gridCellCentre(12)); // past the last icon
        moves.push_back(chooser.SelIcon());
        chooser.OkButt->click();
    });
    EXPECT_EQ(suPickIcon(QStringLiteral("<ico>nothing"), true), QString()) << "the no-icon choice";
    EXPECT_EQ(selected, 0) << "an unknown key selects the first icon, not the no-icon choice";
    EXPECT_EQ(moves, (std::vector<int>{-1, -1, 3, 0, -1}));

    moves.clear();
    // Without the no-icon choice the lowest selection is 0: Up and the press beyond the last icon
    // both end there. Two steps right reach 2, and two more stop at 3 instead of 4.
    answerIconChooser([&](InputIcoForm& chooser) {
        chooser.gridKey(Qt::Key_Up);
        moves.push_back(chooser.SelIcon());
        chooser.gridPressed(gridCellCentre(12));
        moves.push_back(chooser.SelIcon());
        chooser.gridKey(Qt::Key_Right);
        chooser.gridKey(Qt::Key_Right);
        moves.push_back(chooser.SelIcon());
        chooser.gridKey(Qt::Key_Right);
        chooser.gridKey(Qt::Key_Right);
        moves.push_back(chooser.SelIcon());
        // Enter closes the window itself, so the helper has nothing to cancel. The key passed in
        // was empty, so icon 3 can only come from a confirmed choice.
        chooser.gridKey(Qt::Key_Return);
    });
    EXPECT_EQ(suPickIcon(QString(), false), iconKey(3)) << "Enter confirms";
    EXPECT_EQ(moves, (std::vector<int>{0, 0, 2, 3})) << "no no-icon choice without AllowNoIco";
}

TEST_F(IconChooser, IconsAreAddedAndOnlyTheLibrarysOwnAreDeleted)
{
    const QString png = chooserPictureFile(QStringLiteral("star.png"), QColor(250, 200, 0));
    QString refused;
    int afterDelete = -9;
    answerIconChooser([&](InputIcoForm& chooser) {
        testing::answerFileDialog(png);
        chooser.AddIconButt->click();
        // Checked while the chooser is still open: adding takes effect at once and does not wait
        // for OK.
        EXPECT_EQ(gDatabase.head.IconCount, 5);
        testing::answerMessage(&refused);
        chooser.DelIconButt->click(); // the first icon is selected: built in
        // Cell 4 is the fifth icon, the one just added. No message is queued for this deletion,
        // which goes through without one.
        chooser.gridPressed(gridCellCentre(4));
        chooser.DelIconButt->click();
        afterDelete = chooser.SelIcon();
    });
    const QString before = iconKey(2);
    // Cancel answers the old key but does not undo the adding and deleting.
    EXPECT_EQ(suPickIcon(before, false), before) << "cancelled after changing the library";
    EXPECT_EQ(refused, txGetText(1011, 2));
    EXPECT_EQ(gDatabase.head.IconCount, 4);
    EXPECT_EQ(afterDelete, 0) << "deleting the last icon selects the first";
}

TEST_F(IconChooser, TheScrollBarShowsFromTheSeventyEighthIcon)
{
    // Fills in just the keys and the count, with no pictures behind them, which is enough to size
    // the grid. Entries already there are left alone, so the second call adds a single key.
    const auto grow = [](int32_t count) {
        for (int32_t i = gDatabase.head.IconCount; i < count; ++i)
            gDbHead.IconKeys[size_t(i)] = QStringLiteral("<ico>extra") + QString::number(i);
        gDatabase.head.IconCount = count;
    };
    // Starts as true, so that the first check fails if the callback did not run.
    bool shown = true;
    int maximum = -1;
    grow(77);
    answerIconChooser([&](InputIcoForm& chooser) { shown = chooser.VScroll1->isVisible(); });
    suPickIcon(QString(), false);
    EXPECT_FALSE(shown);
    // 77 and 78 test both sides of the limit at which the bar appears; one icon over it gives a
    // single scroll step.
    grow(78);
    answerIconChooser([&](InputIcoForm& chooser) {
        shown = chooser.VScroll1->isVisible();
        maximum = chooser.VScroll1->Max();
    });
    suPickIcon(QString(), false);
    EXPECT_TRUE(shown);
    EXPECT_EQ(maximum, 1);
    // Puts the count back to the built-in icons; the made-up keys stay in the array beyond it.
    gDatabase.head.IconCount = 4;
}

// An item without an icon must keep none when the user just presses OK.
TEST_F(IconChooser, NoKeyMarksTheNoIconChoiceWhereItIsOffered)
{
    int selected = -9;
    answerIconChooser([&](InputIcoForm& chooser) {
        selected = chooser.SelIcon();
        chooser.OkButt->click();
    });
    // An empty key differs from an unknown one, which selects icon 0. If it did so too, pressing
    // OK here would give the item the first icon.
    EXPECT_EQ(suPickIcon(QString(), true), QString());
    EXPECT_EQ(selected, -1);
}

// A client's head is never saved, so a rename there would be lost without a word.
TEST_F(IconChooser, AClientCannotRenameAPicture)
{
    const QString name = gDbHead.PictureNames[0];
    QString told;
    answerIconChooser([&](InputIcoForm& chooser) {
        // Client mode is on just for the click, so that the chooser opens and closes in the normal
        // mode. It is a global and would otherwise carry over into later tests.
        gNetMode = 1;
        // Only a message is queued, no input box: the refusal has to come before a new name is
        // asked for.
        testing::answerMessage(&told);
        chooser.Command1->click();
        gNetMode = 0;
        chooser.OkButt->click();
    });
    suPickPicture(gDbHead.PictureKeys[0]);
    EXPECT_EQ(told, txGetText(1850, 2));
    EXPECT_EQ(gDbHead.PictureNames[0], name);
}

TEST_F(IconChooser, PicturesAreChosenAddedRenamedAndDeleted)
{
    ASSERT_EQ(gDatabase.head.PictureCount, 1);
    const QString first = gDbHead.PictureKeys[0];
    // Both flags start as the opposite of what is expected, so a callback that did not run cannot
    // pass.
    bool deleteEnabled = true;
    bool grid = true;
    QStringList names;
    int afterPrevious = -1;
    answerIconChooser([&](InputIcoForm& chooser) {
        grid = chooser.grid()->isVisible() || !chooser.PicPic->isVisible();
        deleteEnabled = chooser.Command3->isEnabled();
        testing::answerFileDialog(chooserPictureFile(QStringLiteral("sea.png"), QColor(20, 90, 200)));
        chooser.AddIconButt->click();
        EXPECT_EQ(chooser.PicCombo->ListIndex(), 1) << "the new picture is selected";
        EXPECT_TRUE(chooser.Command3->isEnabled());
        testing::answerInputBox(QStringLiteral("Sea"));
        chooser.Command1->click();
        // An input box answered with nullopt counts as cancelled, unlike one answered with a text.
        testing::answerInputBox(std::nullopt);
        chooser.Command1->click(); // cancelled: the name stays
        for (int i = 0; i < chooser.PicCombo->ListCount(); ++i)
            names << chooser.PicCombo->List(i);
        // The position goes 1, 1, 0, 0, 1: each end holds, and the last step returns to the new
        // picture so that OK answers its key.
        chooser.PicMoveNext->click(); // past the last: a beep, nothing changes
        chooser.PicMovePrev->click();
        chooser.PicMovePrev->click();
        afterPrevious = chooser.PicCombo->ListIndex();
        chooser.PicMoveNext->click();
        driver::screenshot(&chooser, chooserShots + QStringLiteral("/picture-chooser.png"));
        chooser.OkButt->click();
    });
    const QString chosen = suPickPicture(first);
    EXPECT_FALSE(deleteEnabled) << "the last picture cannot be deleted";
    EXPECT_FALSE(grid) << "the icon grid is hidden in picture mode";
    EXPECT_EQ(names, (QStringList{QStringLiteral("Pic 0"), QStringLiteral("Sea")}));
    EXPECT_EQ(afterPrevious, 0);
    ASSERT_EQ(gDatabase.head.PictureCount, 2);
    EXPECT_EQ(chosen, gDbHead.PictureKeys[1]);
    EXPECT_TRUE(chosen.startsWith(QStringLiteral("pp0")));

    // Read before the deletion, since the entry at index 1 is no longer in the list afterwards.
    const int32_t seaId = gDbHead.PictureIds[1];
    answerIconChooser([&](InputIcoForm& chooser) {
        EXPECT_EQ(chooser.PicCombo->ListIndex(), 1) << "the current key is selected";
        chooser.Command3->click();
        chooser.OkButt->click();
    });
    // The key passed in belongs to the picture deleted meanwhile, so OK answers the one that
    // remains.
    EXPECT_EQ(suPickPicture(chosen), first);
    EXPECT_EQ(gDatabase.head.PictureCount, 1);
    // The stored element must go as well, not just its entry in the list.
    EXPECT_FALSE(neIsFileElement(seaId));
}

TEST_F(IconChooser, UpdatingAPictureKeepsItsKeyAndABadFileChangesNothing)
{
    const int32_t id = gDbHead.PictureIds[0];
    const QString key = gDbHead.PictureKeys[0];
    const QString broken = testing::tempPath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed before use, so that the text has reached the disk when the chooser reads the file.
    file.close();
    QString told;
    answerIconChooser([&](InputIcoForm& chooser) {
        testing::answerFileDialog(broken);
        testing::answerMessage(&told);
        chooser.AddIconButt->click();
        EXPECT_EQ(chooser.PicCombo->ListCount(), 1) << "nothing added";
        EXPECT_EQ(told, glFillPlaceholder(txGetText(845, 1), broken)) << "and said why";
        testing::answerFileDialog(chooserPictureFile(QStringLiteral("red.png"), QColor(220, 0, 0)));
        // Replaces the content of the selected picture. The callback ends without OK, so the
        // window is cancelled and the new content still has to be there.
        chooser.Command2->click();
    });
    EXPECT_EQ(suPickPicture(key), key);
    EXPECT_EQ(gDbHead.PictureIds[0], id);
    // The test picture has one colour and PNG keeps it exactly, so a single pixel can be compared
    // for equality.
    EXPECT_EQ(storedPicture(id).pixelColor(5, 5), QColor(220, 0, 0)) << "the new content";
    EXPECT_EQ(gDatabase.head.PictureCount, 1);

    // The icon mode comes back for the same window after the picture mode.
    bool iconMode = false;
    answerIconChooser([&](InputIcoForm& chooser) {
        iconMode = !chooser.pictureMode() && chooser.grid()->isVisible() && !chooser.PicPic->isVisible();
    });
    suPickIcon(iconKey(0), false);
    EXPECT_TRUE(iconMode);
}

TEST_F(IconChooser, APictureUpdateThatCannotBeStoredIsTold)
{
    const int32_t id = gDbHead.PictureIds[0];
    const QString key = gDbHead.PictureKeys[0];
    const QColor before = storedPicture(id).pixelColor(5, 5);
    QString told;
    answerIconChooser([&](InputIcoForm& chooser) {
        // The picture file has to be written before the size limit below is set, or this write
        // would fail as well.
        testing::answerFileDialog(chooserPictureFile(QStringLiteral("blue.png"), QColor(0, 0, 220)));
        testing::answerMessage(&told);
        // Lets no file grow while it is in scope, which makes storing fail. It ends with the
        // callback, before the helper presses Cancel.
        const testing::FileSizeLimit fullDisk(0);
        chooser.Command2->click();
    });
    suPickPicture(key);
    EXPECT_TRUE(told.startsWith(QStringLiteral("The change could not be stored"))) << told.toStdString();
    // A failed update must leave the old picture readable, not an empty or half-written one.
    EXPECT_EQ(storedPicture(id).pixelColor(5, 5), before);
}

} // namespace
} // namespace korva
