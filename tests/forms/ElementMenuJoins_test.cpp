// The element menu joined to the elements of the main window: a relation grid's clicks and keys
// open it and its items reach the grid's commands; a scan through the picture menu lands in the
// image element; a link chosen in the Links menu opens its record from the window's timer; the
// menu over a value button.
#include "RelationsFixture.h"
#include "ShowFixture.h"

#include "actions/RecordDelete.h"
#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "dialogs/RecordEditor.h"
#include "forms/ElementMenu.h"
#include "forms/ElementWidgets.h"
#include "forms/ImageElements.h"
#include "forms/LinkedRecordChoice.h"
#include "forms/RecordMenus.h"
#include "forms/ValueButtons.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/FileBytes.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/QStringPrinting.h"
#include "support/SaneTestBackend.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QPainter>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Plays a user's clicks, keys and menu choices on the main window and follows each one to its
// result in the links, the stored picture or the window that opens. Answers to popups, modal
// windows and pickers are queued before the action that brings them up, because the results are
// checked as soon as that action returns. gDatabase.curRecord is the record the menus work on. Two
// results come later, from the window's timer and from the scanner, so those cases wait while
// events run.
const QString shotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

// Notes each time the menu shows, what it offers, and a picture of it.
class MenuShows final : public QObject {
public:
    // Watches the underlying menu itself, so a showing counts whichever click, key or call led to
    // it.
    explicit MenuShows(ui::Menu* menu)
        : m_menu(menu)
    {
        m_menu->menu()->installEventFilter(this);
    }
    ~MenuShows() override { m_menu->menu()->removeEventFilter(this); }

    int count = 0;
    QStringList captions; // of the last showing, "&" dropped
    QPixmap picture;

protected:
    // Only looks on: returning false lets each event, Show included, go on to the menu.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        ++count;
        // Starts afresh, so the list describes the latest showing and doesn't add up over several.
        captions.clear();
        for (const QAction* action : m_menu->menu()->actions())
            if (action->isVisible() && !action->isSeparator())
                captions << action->text().remove(u'&');
        // Taken during the Show event, because the popup is closed again by the time the test can
        // look at it.
        picture = m_menu->menu()->grab();
        return false;
    }

private:
    // Not owned, and must outlive this object, whose destructor still reaches through it to remove
    // the filter.
    ui::Menu* m_menu;
};

// Expected captions come from the program's own text table, so they match in whichever language is
// loaded; dropping "&" makes them comparable with MenuShows' captions.
QString plain(int16_t group, int16_t item) { return txGetText(group, item).remove(u'&'); }

// Shows the window over the linked kit and parts, so that clicks and keys reach visible grids, and
// fails a case at its end if the driver has noted problems.
class RelationMenu : public RelationsFixture {
protected:
    void SetUp() override
    {
        RelationsFixture::SetUp();
        // The move submenu lists its targets by element name, so the second grid needs one that
        // choose() can ask for.
        element(kit, spares).Name = QStringLiteral("Spares");
        form->show();
        driver::runEvents();
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        RelationsFixture::TearDown();
    }

    // Chooses the item (its caption, "Sub>Item" in the move submenu) of the grid's menu.
    void choose(const QString& caption)
    {
        // Has to be queued first: the popup is answered inside the next call, and callers check
        // the links right after it.
        driver::answerNextPopup(caption);
        elsShowElementMenu(
            controlOf(parts), form, gDatabase.curRecord, QStringLiteral("mr"), false, QString());
    }
    // Fits the items whose text has a placeholder for the linked form's name; the others are asked
    // for through plain().
    QString partItem(int16_t item) const { return glFillPlaceholder(plain(1455, item), QStringLiteral("Part")); }
};

TEST_F(RelationMenu, ARightClickADoubleClickOutsideTheRowsAndEnterOnAnEmptyGridOpenTheMenu)
{
    MenuShows shows(form->mnuElPopup);
    grid::Grid& g = gridOf(parts);
    // Finds the cell by record and field id, so the click doesn't depend on the order of rows or
    // columns.
    const QRect cell = g.cellArea(tsFindRecordRow(g, bolt), g.columnNumber(QString::number(partNameId())));
    ASSERT_FALSE(cell.isNull());
    // The middle of Bolt's cell, in pixels (the cell's area is in twips).
    const QPoint onBolt(ui::pixelsFromTwips(cell.center().x()), ui::pixelsFromTwips(cell.center().y()));

    driver::answerNextPopup(QString());
    driver::click(&g, onBolt, Qt::RightButton);
    EXPECT_EQ(shows.count, 1) << "a right click";
    EXPECT_TRUE(shows.captions.contains(partItem(0))) << shows.captions.join(u'|').toStdString();

    driver::answerNextPopup(QString());
    // Same column as before, but four pixels above the grid's bottom edge, where no row reaches.
    driver::doubleClick(&g, QPoint(onBolt.x(), g.height() - 4));
    EXPECT_EQ(shows.count, 2) << "a double click below the rows";

    // A double click on a row opens the linked records, with no menu.
    ParSet(element(kit, parts).Params, QStringLiteral("onevent_use3"), QStringLiteral("2"));
    int32_t opened = 0;
    // Takes the place of the record window and notes the id it is asked to open. The callback
    // refers to a local variable, so it is removed again right after the double click.
    setRecordEditorWindow([&opened](const std::vector<int32_t>&, int32_t, int32_t defaultId) { opened = defaultId; });
    driver::doubleClick(&g, onBolt);
    setRecordEditorWindow(nullptr);
    EXPECT_EQ(opened, bolt);
    EXPECT_EQ(shows.count, 2);

    grid::Grid& empty = gridOf(spares);
    // Enter has to find no row to act on, so the case stops if this grid has any.
    ASSERT_TRUE(rows(spares).empty());
    driver::answerNextPopup(QString());
    driver::press(&empty, Qt::Key_Return);
    EXPECT_EQ(shows.count, 3) << "Enter on the empty grid";
}

TEST_F(RelationMenu, TheItemsLinkUnlinkMoveAddAndDeleteTheGridsRecords)
{
    // The steps build on each other: the kit starts with bolt and nut, and each choice works on
    // the links that the one before it left. The picker's answer is queued for the link item.
    answerPicker({washer});
    choose(partItem(0));
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut, washer}));
    // A link is kept on both sides, so the part must name the kit as well.
    EXPECT_EQ(partLinks(washer, 1), std::vector<int32_t>{kitId});

    select(parts, {nut});
    choose(plain(1455, 1));
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, washer}));
    EXPECT_TRUE(neRecordVisible(nut)) << "unlinking keeps the record";

    select(parts, {bolt});
    // The part after ">" picks the target grid. Bolt leaves the kit's first link list for the
    // second, and its link back to the kit moves along with it.
    choose(plain(1455, 2) + QStringLiteral(">Spares"));
    EXPECT_EQ(kitLinks(1), std::vector<int32_t>{washer});
    EXPECT_EQ(kitLinks(2), std::vector<int32_t>{bolt});
    EXPECT_EQ(partLinks(bolt, 2), std::vector<int32_t>{kitId});

    // The new record opens in the record window, where the user keeps it.
    bool opened = false;
    // Runs while choose() is still busy below, since the record window is modal; without an answer
    // here the choice could not finish.
    driver::answerNextModal([&opened](QWidget* window) {
        auto* editor = qobject_cast<RecordForm*>(window);
        opened = editor != nullptr;
        if (editor)
            driver::click(editor->OkButt);
        else
            window->close();
    });
    choose(partItem(3));
    EXPECT_TRUE(opened);
    const std::vector<int32_t> links = kitLinks(1);
    // Guards back() on the next line: washer and the new record must both be there, the new one
    // last.
    ASSERT_EQ(links.size(), 2u);
    const int32_t made = links.back();
    EXPECT_NE(made, washer);
    EXPECT_EQ(partLinks(made, 1), std::vector<int32_t>{kitId}) << "the new record is linked back";

    select(parts, {washer});
    choose(plain(1455, 4));
    EXPECT_FALSE(neRecordVisible(washer));
    EXPECT_EQ(rows(parts), std::vector<int32_t>{made});
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(RelationMenu, AUserWhoMayNotEditTheRecordSeesUnlinkDeleteAndMoveDisabled)
{
    select(parts, {nut});
    // Passes true where choose() passes false, and queues no popup answer; the state is read from
    // the menu items once the call returns.
    const auto enabled = [this] {
        elsShowElementMenu(
            controlOf(parts), form, gDatabase.curRecord, QStringLiteral("mr"), true, QString());
        return std::vector<bool>{form->mnuComboN(0)->Enabled(), form->mnuCombo(2)->Enabled(),
            form->mnuCombo(3)->Enabled(), form->mnuCombo(10)->Enabled(), form->mnuMrMove->Enabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_TRUE(form->mnuMrMove->Visible());

    constexpr int32_t otherUser = 987654; // holds the record's lock
    // The lock is on the kit, not on the parts: changing the grid's links means changing the
    // record that holds the grid.
    ASSERT_TRUE(neLockRecord(otherUser, kitId));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, false}));
    // Running the commands anyway changes nothing.
    elsUnlinkSelectedRecords(controlOf(parts), form, gDatabase.curRecord, false);
    // Had this gone through, nut would have left the first list for the second, and the comparison
    // below would miss it.
    elsMoveSelectedLinks(controlOf(parts), form, gDatabase.curRecord, gridId(spares));
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut}));
    // Releases the lock so that it doesn't outlast the case.
    neUnlockRecord(kitId);
    // Clears whatever the refused commands reported; the wording isn't checked here.
    takeMessages();
}

TEST_F(RelationMenu, ALinkChosenInTheLinksMenuOpensItsRecordFromTheTimer)
{
    // The Links menu is built from this field, so the id has to be in place before
    // frBuildRecordMenus runs; washer then becomes item 0.
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, -20, QString::number(washer), true, QString()));
    frBuildRecordMenus(form, gDatabase.curRecord);
    ASSERT_TRUE(form->pvTimer->Enabled());
    int32_t shown = 0;
    bool opened = false;
    // Set up before the click, but called only while waitFor lets events run; the locals it refers
    // to live until the end of the case.
    driver::answerNextModal([&](QWidget* window) {
        opened = true;
        EXPECT_NE(qobject_cast<RecordForm*>(window), nullptr);
        // Read before close(), while the window's state still belongs to the open record.
        shown = formWindowState(window).FormRecordID;
        window->close();
    });
    // Only leaves the link for the timer, so right after this call no window can be expected yet.
    form->mnuRecLinks2(0)->Click();
    ASSERT_TRUE(driver::waitFor([&] { return opened; })) << "the timer opens the record window";
    EXPECT_EQ(shown, washer);
    // Nothing is left waiting, so a further tick has no link to open again.
    EXPECT_TRUE(form->PendingLinkText.isEmpty());
}

// Prepares a shown record with an image element under size and JPEG rules, and SANE's test backend
// as the scanner. Its cases start a scan from the picture menu and then look at what the database
// holds.
class ScanIntoImage : public ShowFixture {
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        form->show();
        show(addTool({{nameField, QStringLiteral("Plane")}}));
        // A fixed longest side of 20 pixels, and "ask" for JPEG conversion.
        setParam(pictureField, "imresize", QStringLiteral("2"));
        setParam(pictureField, "imresizeto", QStringLiteral("20"));
        setParam(pictureField, "imjpeg", QStringLiteral("1"));
        // The backend hands out at most 64 bytes per read and waits 5000 microseconds each time,
        // which keeps the scan going long enough for a test to act in the middle of it.
        useSaneTestBackend({{"number_of_devices", "1"}, {"read-limit", "true"}, {"read-limit-size", "64"},
            {"read-delay", "true"}, {"read-delay-duration", "5000"}});
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        ShowFixture::TearDown();
    }

    // True once the scan strip is hidden. It would also be true at once if no scan had started, so
    // the cases check first that the strip is visible.
    bool waitForStripToGo() const
    {
        return driver::waitFor([this] { return !form->scanPic->isVisible(); });
    }
    // The picture the database holds for the record's image element.
    static QImage storedPicture(int32_t recordId)
    {
        RecordData stored;
        // A record that can't be loaded, such as a deleted one, gives a null image, and so does
        // one whose element names no file.
        if (!neLoadQeRec(recordId, stored, false, false))
            return {};
        const int32_t fileId = ParGetNum(qeGetData(stored, pictureField), QStringLiteral("file_id"));
        const QString copy = tempPath(QStringLiteral("stored.out"));
        // A copy left by an earlier call could otherwise be read as the current picture.
        QFile::remove(copy);
        if (fileId <= 0 || !engine::ffInFile(fileId, copy))
            return {};
        return QImage::fromData(neReadFileBytes(copy));
    }
};

TEST_F(ScanIntoImage, ThePictureMenusScanItemStoresThePageUnderTheSizeRulesWithNoJpegQuestion)
{
    // The scanned page has to reach this copy too, as the commit further down is made from it.
    gDatabase.curRecord = record;
    driver::answerNextPopup(form->mnuPicScan->Caption().remove(u'&'));
    elsImageMenuAction(0, form, record, QStringLiteral("image"));
    EXPECT_TRUE(form->scanPic->isVisible()) << "the scan started";
    ASSERT_TRUE(waitForStripToGo());
    // The longer side gives the scale, 20/39, and 29 x 20/39 is 14.9, rounded to 15.
    EXPECT_EQ(storedPicture(record.Id).size(), QSize(20, 15)) << "39 x 29 shrunk to a longest side of 20";
    EXPECT_EQ(as<ImageElement>(pictureField).Picture().size(), QSize(20, 15)) << "shown on the window";
    // The window's record holds the page too: saving an edit made after the scan keeps it.
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, nameField, QStringLiteral("Glider"), true, QString()));
    // Writes the window's copy of the record; if the page had reached only the database, this
    // could put the older picture back.
    ASSERT_TRUE(neCommitRecord(gDatabase.curRecord, false, false));
    EXPECT_EQ(storedPicture(record.Id).size(), QSize(20, 15));
    EXPECT_FALSE(takeMessages().contains(txGetText(154, 4))) << "a scanned page is a JPEG already";
}

TEST_F(ScanIntoImage, ARecordDeletedWhileThePageComesGetsNothing)
{
    const int32_t target = record.Id;
    driver::answerNextPopup(form->mnuPicScan->Caption().remove(u'&'));
    elsImageMenuAction(0, form, record, QStringLiteral("image"));
    // The deletion below must fall inside a running scan, so the case stops if none has begun.
    ASSERT_TRUE(form->scanPic->isVisible());
    FolderInfo stock;
    neLoadRoot(folder, stock, false);
    ASSERT_TRUE(pvDeleteRecords(gDatabase.curRecord, form, stock, 1, {target}, true, false, true));
    // The scan still runs to its end after the deletion, and only then is it clear what became of
    // the page.
    ASSERT_TRUE(waitForStripToGo());
    EXPECT_TRUE(storedPicture(target).isNull());
    takeMessages();
}

// Shows the window before the menu case. There is no check for driver problems at teardown, so the
// case takes them itself.
class ValueButtonMenu : public ShowFixture {
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        form->show();
    }
};

TEST_F(ValueButtonMenu, ScreenshotOfTheMenuOverAValueButton)
{
    show(addTool({{mailButton, QStringLiteral("sales@example.com")}, {nameField, QStringLiteral("Cordless drill")}}));
    gDatabase.curRecord = record;
    // The open database's first folder holds no record, so its layout hid the form area.
    form->BackPic->show();
    form->MainPic->Move(0, 0, 9800, 6700);
    form->MainPic->show();
    // Brings the canvas in front of its siblings, so that the click lands on the button and not on
    // something covering it.
    form->MainPic->raise();
    // Field numbers count from one and element indexes from zero, hence the minus one.
    auto& face = *dynamic_cast<ui::PictureBox*>(frGetElementObj(form, int16_t(mailButton - 1)));
    frSetButtonCaption(form, elementOf(mailButton).KindOrdinal, QStringLiteral("sales@example.com"));

    MenuShows shows(form->mnuElPopup);
    driver::answerNextPopup(QString());
    driver::click(&face, QPoint(face.width() / 2, face.height() / 2), Qt::RightButton);
    // Captions and picture describe the latest showing, so there must be exactly one before they
    // are used.
    ASSERT_EQ(shows.count, 1);
    EXPECT_EQ(shows.captions, (QStringList{plain(801, 0), plain(802, 0), plain(802, 1), plain(802, 2)}));

    // The window with the menu drawn where it opens: at the button's middle.
    QImage shot = driver::grab(form->MainPic);
    QPainter painter(&shot);
    // The popup is a window of its own and not part of the canvas grab, so its picture is painted
    // in, at the click point converted from button to canvas coordinates.
    painter.drawPixmap(face.mapTo(form->MainPic, QPoint(face.width() / 2, face.height() / 2)), shows.picture);
    // Painting has to be finished before the image is saved.
    painter.end();
    // Saving doesn't create missing folders.
    QDir().mkpath(shotDir);
    EXPECT_TRUE(shot.save(shotDir + QStringLiteral("/element-menu-value-button.png")));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
