// The record window with the element kinds and menus it hosts: its Attachments and Links menus,
// a relation grid kept in step on both sides, an editable combo, an image element, the find
// window's results and a script's input form, each reached as a user reaches them.
#include "forms/RelationsFixture.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/RecordEditor.h"
#include "dialogs/RecordInputForm.h"
#include "forms/ImageElements.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Scale.h"
#include "query/CurrentFormWindow.h"
#include "records/FindForm.h"
#include "records/RecordForm.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/FileElements.h"
#include "store/OpenRecordPool.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "support/DesktopCatcher.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/RecordWindowAnswers.h"
#include "support/SaneTestBackend.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Both ids are given to stored() as if they were element ids. After one file and one link are
// added, the first yields text that attachmentCount() counts as 1, and the second yields just the
// id of the linked record.
constexpr int32_t attachmentsField = -10;
constexpr int32_t linksField = -20;

// Extends the fixture's kit form by two elements and adds a second kit record, so that the record
// window can work on Kit B while the main window stays on another record. A test drives the window
// inside the callback it gives to open(), reads unsaved values there with shown(), and reads what
// was saved with stored() after open() has returned.
class RecordWindowJoins : public RelationsFixture {
protected:
    // Kit elements added to the fixture's: a picture and an editable combo.
    enum : int16_t { picture = spares + 1, size };

    void SetUp() override
    {
        // The base goes first, because the kit form, its folder and the part records used below
        // belong to the fixture.
        RelationsFixture::SetUp();
        FormDef& k = formAt(kit);
        // Makes room for the new elements: the picture ends at 2800 + 1100 = 3900 and the combo at
        // 3300 + 315 = 3615, both within 4200.
        k.Height = 4200;
        const struct {
            int16_t kind;
            const char* name;
            int32_t left, top, width, height;
        } added[] = {{ElImage, "Picture", 4800, 2800, 1500, 1100}, {ElCombo, "Size", 300, 3300, 3000, 315}};
        // Each element goes in at index ElementCount, which is raised only after the slot has been
        // set up and fetched. The rows of added[] must therefore stay in the order of the enum,
        // picture before size, or the indexes used by the tests point at the wrong elements.
        for (const auto& a : added) {
            neInitElement(kit, k.ElementCount, a.kind);
            ElementDef& e = k.Elements[size_t(k.ElementCount++)];
            e.Name = QString::fromLatin1(a.name);
            e.Left = a.left;
            e.Top = a.top;
            e.Width = a.width;
            e.Height = a.height;
        }
        // Pictures are kept as they come and shown in the element's box; the combo's list may be
        // extended.
        element(kit, picture).Params = params({{"imresize", "1"}, {"imjpeg", "1"}, {"imsize", "1"}});
        // The items of liststr are separated by a carriage return and line feed. The combo test
        // relies on these two items and on canedit when it expects a third one to be appended.
        element(kit, size).Params = params({{"liststr", "Small\r\nLarge"}, {"canedit", "1"}});
        // The elements were written straight into the form definition, so the field cache is
        // rebuilt before a record of that form is created and given values.
        ieRebuildFieldCache();
        // Kit A is on the main window; the record window shows Kit B.
        kitB = addListedRecordOfForm(kitsFolder, formAt(kit).Id, {{element(kit, kitName).Id, QStringLiteral("Kit B")}});
        RecordData record;
        ASSERT_TRUE(neLoadQeRec(kitB, record, false, false));
        // The 2 is the number of ids in the list and has to change with it, as in the screenshot
        // test, which passes 3 with three ids. The links reach the database only with the commit
        // on the next line.
        ASSERT_TRUE(neApplyRelLinks(true, record, 2, {bolt, nut}, 1, false));
        ASSERT_TRUE(neCommitRecord(record, false, false));
        ParSet(gDbHead.Params, QStringLiteral("popup_allow_cancel"), QStringLiteral("1"));
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QString());
    }

    void TearDown() override
    {
        // The clipboard outlives the fixture, so a picture copied by one test would otherwise
        // still be there for the next.
        ui::Clipboard::Clear();
        RelationsFixture::TearDown();
    }

    // Opens the record in the record window; `answer` runs while it is shown and must close it.
    void open(int32_t recordId, const std::function<void(RecordForm&)>& answer) const
    {
        // The record is both the whole list and the one to show. The call returns only when the
        // window has been closed, which lets the tests read the stored record on the line after
        // it.
        openInRecordWindow(form, {recordId}, recordId, answer);
    }

    static QWidget* control(RecordForm& window, int16_t elementIndex)
    {
        // Takes the element's index in the form, such as picture or size, and not its field id,
        // which is what stored() and shown() expect.
        return frGetElementObj(&window, elementIndex);
    }
    static grid::Grid& gridOn(RecordForm& window)
    {
        auto* g = dynamic_cast<grid::Grid*>(control(window, parts));
        EXPECT_NE(g, nullptr);
        return *g;
    }
    static std::vector<int32_t> rowsOn(RecordForm& window)
    {
        // Walks the grid by position, so the ids come back in the order shown on screen. Position
        // 0 is included, and whatever has no positive record id, or is hidden, is left out. The
        // hidden test needs a row number, hence the translation through rowAtPosition().
        const grid::Grid& g = gridOn(window);
        std::vector<int32_t> ids;
        for (int position = 0; position <= g.rowCount(); ++position)
            if (const int32_t id = tsGetRowRecordId(g, position); id > 0 && !g.rowHidden(g.rowAtPosition(position)))
                ids.push_back(id);
        return ids;
    }
    static void selectOn(RecordForm& window, int32_t id)
    {
        grid::Grid& g = gridOn(window);
        // A result of 0 or less counts as not found. The old selection is cleared before the row
        // is made current and selected, so that a following Delete, or the selection handed back
        // to a script, concerns this one record.
        const int row = tsFindRecordRow(g, id);
        ASSERT_GT(row, 0);
        g.clearSelection();
        g.setCurrentRow(row);
        g.setRowSelected(row, true);
    }

    // Chooses the item of the picture menu opened by Enter on the window's image element.
    static void pictureMenu(RecordForm& window, int16_t group, int16_t item)
    {
        // The answer is queued before the key is pressed, since the menu opens during the key
        // press and must find its answer waiting. The ampersand that marks the shortcut letter is
        // taken out of the text so that it matches the caption as displayed.
        driver::answerNextPopup(txGetText(group, item).remove(u'&'));
        driver::pressVk(control(window, picture), ui::vk::Return);
        driver::runEvents();
    }

    static QString pictureFile(const QString& name, QSize size, QColor colour)
    {
        // Makes a picture of one plain colour. QImage::save picks the file format from the suffix,
        // so the name must end in one that Qt can write, such as photo.jpg.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = tempPath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    static QString stored(int32_t recordId, int32_t fieldId)
    {
        // Loads the record anew instead of using the window's copy, so edits that were not saved
        // do not show up. The check is an EXPECT because ASSERT returns without a value and cannot
        // be used in a function that returns a string.
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return qeGetData(record, fieldId);
    }
    // Reads the pooled copy that the open window works on. A picture just pasted is seen here
    // before OK, while stored() still gives the old value.
    static QString shown(const RecordForm& window, int32_t fieldId)
    {
        return qeGetData(pooledRecord(window.CurRec), fieldId);
    }
    int32_t pictureId() const { return element(kit, picture).Id; }
    // The kit's side of the relation. The fixture's partLinks() reads the side of the part, and
    // the relation test compares both to see that they agree.
    std::vector<int32_t> kitLinksOf(int32_t kitRecord) const { return storedLinks(kitRecord, 1, formAt(part).Id); }

    int32_t kitB = 0;
};

// Uses two windows on the same record. The first adds a file and a link and saves them; the second
// is built from the stored record, so its menu items prove that both survived, and each item is
// then chosen.
TEST_F(RecordWindowJoins, TheMenusListTheRecordsAttachmentsAndLinksAndChoosingOneOpensIt)
{
    // The main window moves to the parts, where the link picker opens.
    frSetRoot(partsFolder, bolt, false);
    ASSERT_EQ(gDatabase.curRecord.Id, bolt);
    const QString plan = tempPath(QStringLiteral("plan.txt"));
    {
        // The block closes the file, and so writes it out, before the window attaches it. The 8
        // characters written here are the 8 Bytes expected in the menu caption later.
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the plan");
    }
    open(kitB, [&](RecordForm& window) {
        EXPECT_FALSE(window.mnuLine34555->Visible()) << "nothing attached yet";
        EXPECT_FALSE(window.mnuAtt2(0)->Visible());
        // The file dialog and the link picker both open while their menu item is being triggered,
        // so each answer is set up just before its trigger.
        answerFileDialog(plan);
        window.mnuAddFiles->action()->trigger();
        answerPicker({washer});
        window.mnuAddLink->action()->trigger();
        EXPECT_TRUE(window.mnuAtt2(0)->Visible()) << "the menus follow at once";
        driver::click(window.OkButt);
    });
    ASSERT_EQ(attachmentCount(stored(kitB, attachmentsField)), 1);
    ASSERT_EQ(stored(kitB, linksField), QString::number(washer));

    // Has to be in place before the attachment is chosen, since it records the address that would
    // be opened. It catches for the rest of the test.
    DesktopCatcher desktop;
    open(kitB, [&](RecordForm& window) {
        EXPECT_TRUE(window.mnuAtts->Visible());
        EXPECT_EQ(window.mnuAtts->Caption(), txGetText(1100, 2) + QStringLiteral(" (1)"));
        EXPECT_EQ(window.mnuRecLinks->Caption(), txGetText(1180, 1) + QStringLiteral(" (1)"));
        // Kept because the same action is used three times: for its visibility, for its place
        // after the separator, and to open the attachment.
        QAction* item = window.mnuAtt2(0)->action();
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->isSeparator()) << "the first item is an attachment, not the separator";
        EXPECT_EQ(window.mnuAtt2(0)->Caption(), QStringLiteral("plan.txt (8 Bytes)"));
        EXPECT_TRUE(window.mnuLine34555->Visible());
        EXPECT_TRUE(window.mnuAttMan->Enabled());
        // The separator lies between the commands and the attachment items.
        const QList<QAction*> actions = window.mnuAtts->menu()->actions();
        EXPECT_LT(actions.indexOf(window.mnuAttMan->action()), actions.indexOf(window.mnuLine34555->action()));
        EXPECT_LT(actions.indexOf(window.mnuLine34555->action()), actions.indexOf(item));

        item->trigger();
        ASSERT_EQ(desktop.opened.size(), 1);
        // Only the end of the path is compared, so the opened file may lie in another folder than
        // the one it was attached from.
        EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith(QStringLiteral("/plan.txt")));

        ui::Menu* link = window.mnuRecLinks2(0);
        EXPECT_EQ(link->Caption(), QStringLiteral("Washer"));
        EXPECT_FALSE(link->action()->isSeparator());
        EXPECT_TRUE(window.mnuLine345->Visible());
        EXPECT_TRUE(window.mnuRecLinkDel->Enabled());
        // Stays null unless the handler below runs, so the check after the trigger shows that a
        // window really opened. The ASSERT inside the handler leaves only the handler, not the
        // test.
        RecordForm* linked = nullptr;
        driver::answerNextModal([&](QWidget* w) {
            linked = qobject_cast<RecordForm*>(w);
            ASSERT_NE(linked, nullptr);
            EXPECT_EQ(linked->CurRec.Id, washer);
            driver::click(linked->OkButt);
        });
        link->action()->trigger();
        EXPECT_NE(linked, nullptr) << "the linked record opened in a record window of its own";
        EXPECT_NE(linked, &window);
        EXPECT_EQ(gCurFormWindow, &window) << "the first window is current again";
        driver::click(window.OkButt);
    });
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// Kit B starts with the bolt and the nut. Insert adds the washer and Delete takes the nut away,
// which leaves the bolt and the washer. Both sides of the relation are checked while the window is
// open and again after OK, and in between the washer's row is opened by mouse and by key.
TEST_F(RecordWindowJoins, TheRelationGridLinksAndUnlinksOnBothRecordsAndOpensARowInASecondWindow)
{
    open(kitB, [&](RecordForm& window) {
        grid::Grid& g = gridOn(window);
        EXPECT_EQ(rowsOn(window), (std::vector<int32_t>{bolt, nut}));

        // Insert opens the picker from within the key press, so the washer is chosen in advance.
        answerPicker({washer});
        g.setFocus();
        driver::pressVk(&g, ui::vk::Insert);
        driver::runEvents();
        EXPECT_EQ(rowsOn(window), (std::vector<int32_t>{bolt, nut, washer})) << "the grid is refilled";
        EXPECT_EQ(partLinks(washer, 1), std::vector<int32_t>{kitB}) << "the reverse link";

        selectOn(window, nut);
        driver::pressVk(&g, ui::vk::Delete);
        driver::runEvents();
        EXPECT_EQ(rowsOn(window), (std::vector<int32_t>{bolt, washer}));
        EXPECT_EQ(partLinks(nut, 1), std::vector<int32_t>{kitId}) << "only this kit's link goes";

        // A double click on a row opens the listed records, that row's first, in a second window.
        ParSet(element(kit, parts).Params, QStringLiteral("onevent_use3"), QStringLiteral("2"));
        selectOn(window, washer);
        // The grid names its columns by field id, so the part name's id is turned into text to
        // find the column. A null area would mean there is no cell to click.
        const QRect cell = g.cellArea(tsFindRecordRow(g, washer), g.columnNumber(QString::number(partNameId())));
        ASSERT_FALSE(cell.isNull());
        RecordForm* second = nullptr;
        driver::answerNextModal([&](QWidget* w) {
            second = qobject_cast<RecordForm*>(w);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->CurRec.Id, washer);
            // RecN counts the records of the second window's list: the grid now shows the bolt and
            // the washer, which makes 2.
            EXPECT_EQ(second->RecN, 2);
            driver::click(second->OkButt);
        });
        // The cell area is in twips and relative to the grid, while the click needs pixels
        // relative to the viewport. The centre is converted first and then mapped, otherwise the
        // click could land on another cell.
        const QPoint inGrid(ui::pixelsFromTwips(cell.center().x()), ui::pixelsFromTwips(cell.center().y()));
        driver::doubleClick(g.viewport(), g.viewport()->mapFrom(&g, inGrid));
        driver::runEvents();
        EXPECT_NE(second, nullptr);
        EXPECT_NE(second, &window);

        // Enter on the row does the same, and leaves this window open.
        second = nullptr;
        // The pointer was set back to null just before, so the check after Enter cannot pass on
        // the window left over from the double click.
        driver::answerNextModal([&](QWidget* w) {
            second = qobject_cast<RecordForm*>(w);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->CurRec.Id, washer);
            driver::click(second->OkButt);
        });
        g.setFocus();
        driver::pressVk(&g, ui::vk::Return);
        driver::runEvents();
        EXPECT_NE(second, nullptr);
        EXPECT_TRUE(window.isVisible());
        driver::click(window.OkButt);
    });
    // Read after OK from the stored links, so this confirms that saving the window kept the
    // changes made in the grid.
    EXPECT_EQ(kitLinksOf(kitB), (std::vector<int32_t>{bolt, washer}));
    EXPECT_EQ(partLinks(washer, 1), std::vector<int32_t>{kitB});
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// Enter in the combo asks for a new item through an input box. The answer becomes the combo's text
// and the record's value at once, is appended to the element's list, and is found in the stored
// record after OK.
TEST_F(RecordWindowJoins, EnterInTheEditableComboAddsTheItemAndOkStoresIt)
{
    open(kitB, [&](RecordForm& window) {
        auto* combo = dynamic_cast<ui::ComboBox*>(control(window, size));
        ASSERT_NE(combo, nullptr);
        answerInputBox(QStringLiteral("Medium"));
        combo->setFocus();
        driver::pressVk(combo, ui::vk::Return);
        driver::runEvents();
        EXPECT_EQ(combo->Text(), QStringLiteral("Medium"));
        // The value must have reached both copies, the pooled record read here and the window's
        // own CurRec read on the next line.
        EXPECT_EQ(shown(window, element(kit, size).Id), QStringLiteral("Medium"));
        EXPECT_EQ(qeGetData(window.CurRec, element(kit, size).Id), QStringLiteral("Medium"));
        EXPECT_TRUE(window.isVisible()) << "Enter added the item and did not close the window";
        EXPECT_EQ(driver::takeProblems(), QStringList());
        driver::click(window.OkButt);
    });
    // The list belongs to the element and not to the record, so the new item is looked for in the
    // form's parameters, at the end of the two items from SetUp.
    EXPECT_EQ(ParGet(element(kit, size).Params, QStringLiteral("liststr")), QStringLiteral("Small\r\nLarge\r\nMedium"));
    EXPECT_EQ(stored(kitB, element(kit, size).Id), QStringLiteral("Medium"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordWindowJoins, APastedAndALoadedPictureAreStoredAtOkAndCancelLeavesTheRecord)
{
    // The clip is 70 by 30 and the photo 120 by 90, so the size of the stored picture tells at the
    // end which of the two was kept.
    QImage clip(70, 30, QImage::Format_RGB32);
    clip.fill(QColor(20, 120, 220));
    const QString photo = pictureFile(QStringLiteral("photo.jpg"), {120, 90}, QColor(200, 40, 40));

    // Cancel, the changes not kept: the record is as it was.
    open(kitB, [&](RecordForm& window) {
        ui::Clipboard::SetData(clip);
        pictureMenu(window, 181, 2); // paste
        EXPECT_TRUE(neIsFileValue(shown(window, pictureId())));
        // The question comes up during the click on Cancel, so its answer is prepared first.
        driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("No")); });
        driver::click(window.CancelButt);
    });
    EXPECT_TRUE(stored(kitB, pictureId()).isEmpty());
    // A result of -1 shows that the record no longer has a slot in the pool of open records, so
    // the next window does not start from the discarded picture.
    EXPECT_EQ(findOpenRecordSlot(kitB), -1);

    open(kitB, [&](RecordForm& window) {
        ui::Clipboard::SetData(clip);
        pictureMenu(window, 181, 2);
        // The value is kept as text because loading the photo replaces it in the record, and its
        // file_id is needed afterwards to check that the pasted file is gone.
        const QString pasted = shown(window, pictureId());
        ASSERT_TRUE(neIsFileValue(pasted));
        answerFileDialog(photo);
        pictureMenu(window, 180, 1); // from a file
        EXPECT_EQ(ParGet(shown(window, pictureId()), QStringLiteral("file_addedfrom")), photo);
        EXPECT_NE(ParGet(shown(window, pictureId()), QStringLiteral("file_id")), ParGet(pasted, QStringLiteral("file_id")))
            << "the new picture gets a stored file of its own";
        EXPECT_FALSE(neIsFileElement(ParGetNum(pasted, QStringLiteral("file_id"))))
            << "the pasted picture, never saved, goes at once";
        driver::click(window.OkButt);
    });
    const QString value = stored(kitB, pictureId());
    EXPECT_EQ(ParGet(value, QStringLiteral("file_addedfrom")), photo);
    const QString copy = tempPath(QStringLiteral("stored.out"));
    // Removes any earlier copy, so the picture measured below can only come from the extraction on
    // the next line.
    QFile::remove(copy);
    ASSERT_TRUE(engine::ffInFile(ParGetNum(value, QStringLiteral("file_id")), copy));
    // The suffix .out says nothing about the format; QImage recognises it from the content.
    // Finding 120 by 90 shows that the photo replaced the clip and was not scaled down to the
    // element's box.
    EXPECT_EQ(QImage(copy).size(), QSize(120, 90));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordWindowJoins, AScannedPageStaysWithTheRecordSavedInTheWindow)
{
    useSaneTestBackend({{"number_of_devices", "1"}});
    // The scan command's caption and the scan panel belong to the main window, even though the
    // scan is started from the record window.
    MainForm& main = *MainForm::loaded();
    open(kitB, [&](RecordForm& window) {
        QString remember;
        answerMessage(&remember, QMessageBox::No);
        driver::answerNextPopup(main.mnuPicScan->Caption().remove(u'&'));
        driver::pressVk(control(window, picture), ui::vk::Return);
        driver::runEvents();
        // The wait ends when the main window's scan panel is hidden. Only then is the record
        // examined and the window closed.
        ASSERT_TRUE(driver::waitFor([&main] { return !main.scanPic->isVisible(); }));
        EXPECT_FALSE(remember.isEmpty()) << "the source question was asked";
        EXPECT_TRUE(neIsFileValue(shown(window, pictureId()))) << "the window's record holds the page";
        driver::click(window.OkButt);
    });
    const QString value = stored(kitB, pictureId());
    ASSERT_TRUE(neIsFileValue(value)) << "saving the window's record kept the page";
    EXPECT_TRUE(neIsFileElement(ParGetNum(value, QStringLiteral("file_id"))));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The search runs in the find window, and its result is opened from there. The main window must
// stay on its own record throughout.
TEST_F(RecordWindowJoins, ADoubleClickedFindResultOpensTheRecordWindowModally)
{
    suShowFindDialog(partsFolder, QStringLiteral("Washer"));
    FindForm& find = gFindForm();
    driver::click(find.StartButt);
    // Positions count from zero and include the header rows, so the first result is at position
    // headerRowCount().
    find.FindGrid->setCurrentRow(find.FindGrid->rowAtPosition(find.FindGrid->headerRowCount()));
    ASSERT_EQ(tsGetCurrentRecordId(*find.FindGrid), washer);
    ParSet(gDbHead.Params, QStringLiteral("find_records_action"), QStringLiteral("1"));
    // Both values are copied out while the window is open, because the checks run after it has
    // been closed.
    bool modal = false;
    int32_t shownId = 0;
    driver::answerNextModal([&](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        modal = window->isModal();
        shownId = window->CurRec.Id;
        driver::click(window->OkButt);
    });
    // Raised directly instead of with the mouse, so the row opened is the current one, which was
    // set to the washer above.
    find.FindGrid->doubleClicked();
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownId, washer);
    EXPECT_EQ(gDatabase.curRecord.Id, kitId) << "the main window keeps its record";
    delete &find;
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The variables carry the data both ways. The prefix followed by the grid's element name holds the
// linked ids, separated by spaces, and the same name with _sel holds the selected ones. The window
// is filled from them, and after OK they are read again.
TEST_F(RecordWindowJoins, AScriptInputFormShowsAndHandsBackTheGridsLinksAndSelectedRows)
{
    VarStore vars;
    const QString gridVar = QStringLiteral("in_") + element(kit, parts).Name;
    const QString all = QStringLiteral("%1 %2 %3").arg(bolt).arg(nut).arg(washer);
    pvSetVar(vars, gridVar, all);
    pvSetVar(vars, gridVar + QStringLiteral("_sel"), QString::number(nut));
    driver::answerNextModal([&](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(rowsOn(*window), (std::vector<int32_t>{bolt, nut, washer}));
        grid::Grid& g = gridOn(*window);
        std::vector<int32_t> selected;
        int32_t count = 0;
        tsGetSelectedRecordIds(g, selected, count, false);
        // The number of selected ids is returned separately, so the vector is cut to that length
        // before it is compared.
        selected.resize(size_t(count));
        EXPECT_EQ(selected, std::vector<int32_t>{nut});

        // The input record is never stored: a two-way link to it is refused, and said so.
        QString refusal;
        answerMessage(&refusal);
        g.setFocus();
        driver::pressVk(&g, ui::vk::Delete);
        driver::runEvents();
        EXPECT_EQ(refusal, txGetText(2595, 0));
        EXPECT_EQ(rowsOn(*window).size(), 3u);

        // Moves the selection from the nut to the washer, so that _sel must come back changed
        // while the list of links comes back as it was.
        selectOn(*window, washer);
        driver::click(window->OkButt);
    });
    suRunRecordInputForm(formAt(kit).Id, QStringLiteral("in_"), vars, QStringLiteral("Parts?"));
    // The bare prefix is a variable as well and reads 1 after the window was closed with OK.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_")), QStringLiteral("1"));
    EXPECT_EQ(pvGetVarValue(vars, gridVar), all);
    EXPECT_EQ(pvGetVarValue(vars, gridVar + QStringLiteral("_sel")), QString::number(washer));
    EXPECT_TRUE(partLinks(washer, 1).empty()) << "no link to the input record was stored";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordWindowJoins, ScreenshotOfARecordWithItsGridItsPictureAndItsAttachmentsMenu)
{
    const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(kitB, record, false, false));
    // Applies all three parts, the washer being new to Kit B, so that the grid in the picture has
    // three rows.
    ASSERT_TRUE(neApplyRelLinks(true, record, 3, {bolt, nut, washer}, 1, false));
    ASSERT_TRUE(neCommitRecord(record, false, false));
    const QString manual = tempPath(QStringLiteral("manual.txt"));
    {
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
    }
    QImage photo(300, 220, QImage::Format_RGB32);
    photo.fill(QColor(70, 130, 180));
    {
        // The block ends the painter before the picture goes to the clipboard; a QPainter must be
        // finished before its image is used elsewhere.
        QPainter p(&photo);
        p.fillRect(40, 60, 220, 100, QColor(230, 190, 60));
    }
    open(kitB, [&](RecordForm& window) {
        answerFileDialog(manual);
        window.mnuAddFiles->action()->trigger();
        ui::Clipboard::SetData(photo);
        pictureMenu(window, 181, 2);
        driver::runEvents();
        // The window is grabbed before the menu opens. The menu is a window of its own, so it is
        // grabbed separately and painted into this picture afterwards.
        QImage shot = driver::grab(&window);
        QMenu* menu = window.mnuAtts->menu();
        // popup() returns at once, unlike exec(), so the code can go on to grab the menu. The
        // position does not matter here, since the menu is drawn into place below.
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        driver::runEvents();
        const QImage popup = driver::grab(menu);
        menu->hide();
        {
            // The menu drawn where it drops from its title in the menu bar.
            QPainter p(&shot);
            // The title's rectangle is relative to the menu bar, so its lower left corner is
            // mapped to the window before the menu is drawn there.
            const QRect title = window.MenuBar()->actionGeometry(window.mnuAtts->action());
            p.drawImage(window.MenuBar()->mapTo(&window, title.bottomLeft()), popup);
        }
        EXPECT_TRUE(shot.save(shots + QStringLiteral("/record-window-grid-picture-attachments.png")));
        EXPECT_EQ(rowsOn(window).size(), 3u);
        driver::click(window.OkButt);
    });
}

} // namespace
