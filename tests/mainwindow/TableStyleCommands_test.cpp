// The Folder menu's table styles and the File menu's Print, each through its menu item: switching
// the folder's style (a new style asks for its look first; a client keeps its choice to itself),
// the question before changing a built-in style, a new style confirmed or cancelled, the column
// choice, and printing by what the folder shows.
#include "OpenWindowFixture.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/PrintDialogLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/FolderTree.h"
#include "folderview/FormMenus.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PopupClickTick.h"
#include "mainwindow/PrintCurrentView.h"
#include "mainwindow/ResultPanes.h"
#include "platform/calendar/CalendarView.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NetMode.h"
#include "store/StoreState.h"
#include "store/TableStyleList.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

namespace driver = ui::testing;

// Cancels the column chooser once it is shown.
void cancelColumnChooser()
{
    // Only queues the answer, so it must be called before the command that opens the chooser. Any
    // other window that turns up first fails the cast.
    driver::answerNextModal([](QWidget* window) {
        auto* chooser = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(chooser, nullptr);
        driver::click(chooser->CancelButt);
    });
}

constexpr int32_t contactsFormId = 11;

// Sets up one form, "Contacts", and an open folder "Stock", and replaces the style editor and the
// record print window with recorders. Tests choose real menu items, then look at the requests
// recorded, the messages told and the stored styles.
class TableStyleCommands : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gDatabase.head.FormCount = 1;
        FormDef& contacts = formAt(0);
        contacts = FormDef {};
        contacts.Id = contactsFormId;
        contacts.Name = QStringLiteral("Contacts");
        frBuildFormMenus(); // gives the form its own style, not set up yet
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        frSetRoot(folder, 0, false);
        gCurFormIndex = 0;
        // The request is copied before it is changed, so editorRequests keeps what the command
        // passed in. The name "Edited" is written whether or not the editor is confirmed, which
        // lets a test see if a cancelled edit leaks into the stored style.
        setTableStyleWindow([this](TableStyleRequest& request) {
            editorRequests.push_back(request);
            ParSet(request.params, QStringLiteral("ts_name"), QStringLiteral("Edited"));
            return confirmEditor;
        });
        setPrintWindow([this](const PrintRequest& request) { printRequests.push_back(request); });
    }
    void TearDown() override
    {
        // Both launchers hold lambdas that capture this fixture, so they are taken out before it
        // is destroyed.
        resetEditorLaunch();
        setPrintWindow({});
        // Some tests turn the program into a client; the mode and the client's own choices are
        // global and would carry over into the next test.
        gNetMode = 0;
        gClientFolderViews.clear();
        // Reports whatever problems a test has not already taken itself.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        OpenWindowFixture::TearDown();
    }

    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }
    static void choose(const QString& item) { driver::find<ui::Menu>(QStringLiteral("MainForm.") + item)->action()->trigger(); }
    // Returns the stored text by reference, so ParSet on the result changes the style in place.
    // The id must exist, as the negative index of a failed search is not caught here.
    static QString& styleOf(int32_t id)
    {
        return gDbHead.TableStyles[size_t(tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, id))];
    }
    // The menu item of the form's own style.
    int16_t contactsItem() const
    {
        // Each item's tag holds the parameters of its style, so the form's style is found by form
        // id and not by position. Look it up again after the menus are rebuilt instead of keeping
        // an old index.
        for (ui::Menu* item : form->mnuLV_TS.members())
            if (ParGetNum(item->Tag(), QStringLiteral("ts_form_id")) == contactsFormId)
                return item->Index();
        return -1;
    }
    int32_t contactsStyleId() const { return ParGetNum(form->mnuLV_TS(contactsItem())->Tag(), QStringLiteral("ts_id")); }
    // Whether the print dialog for records was reached: without a printer its launcher says so.
    bool recordsPrintAsked()
    {
        // Takes the messages and clears the requests, so each call answers only for what happened
        // since the last one. A second call in a row would return false.
        const QStringList messages = takeMessages();
        const bool asked = repPrinterAvailable() ? !printRequests.empty() : messages.contains(txGetText(1567, 1));
        printRequests.clear();
        return asked;
    }
    void showContent(int contentType)
    {
        // Changes only the folder's parameter and does not show the folder again, so panes such as
        // the calendar keep the visibility the test gave them.
        ParSet(gDatabase.curFolder.Params, QStringLiteral("root_content_type"), QString::number(contentType));
    }

    int32_t folder = 0;
    bool confirmEditor = true;
    std::vector<TableStyleRequest> editorRequests;
    std::vector<PrintRequest> printRequests;
};

TEST_F(TableStyleCommands, ChoosingAStyleShowsTheFolderWithItAndANewStyleAsksForItsLookFirst)
{
    const int16_t item = contactsItem();
    ASSERT_GE(item, 0);
    // The rest of the test depends on the style still being marked new, since that mark is what
    // brings the message and the editor.
    ASSERT_EQ(ParGet(form->mnuLV_TS(item)->Tag(), QStringLiteral("ts_new")), QStringLiteral("1"));
    showMessages();
    QString told;
    answerMessage(&told);
    choose(QStringLiteral("mnuLV_TS(%1)").arg(item));
    EXPECT_EQ(told, txGetText(854, 0));
    EXPECT_EQ(gDatabase.curFolder.Id, folder);
    EXPECT_EQ(gDatabase.curFolder.TableStyleId, contactsStyleId());
    EXPECT_TRUE(editorRequests.empty()) << "the editor waits for the menu to close";
    EXPECT_EQ(form->PopupClickTimerAct, QStringLiteral("root_ts"));
    // The item's tag must follow the stored style in full, or the next choice from the menu would
    // work with outdated parameters.
    EXPECT_EQ(form->mnuLV_TS(item)->Tag(), styleOf(contactsStyleId()));

    // Plays the timer's tick by hand; only now does the recorder receive its request.
    popupClickTick(form->PopupClickTimerAct);
    ASSERT_EQ(editorRequests.size(), 1u);
    // The folder's own style editor offers the grouping and summaries.
    EXPECT_TRUE(editorRequests[0].showGroup);
    // The recorder's name arrives in the stored style because confirmEditor is true, and
    // confirming also removes the new mark.
    EXPECT_EQ(ParGet(styleOf(contactsStyleId()), QStringLiteral("ts_name")), QStringLiteral("Edited"));
    EXPECT_EQ(ParGet(styleOf(contactsStyleId()), QStringLiteral("ts_new")), QString());

    // Chosen again, the style is no longer new: no message and no editor.
    frBuildFormMenus();
    choose(QStringLiteral("mnuLV_TS(%1)").arg(contactsItem()));
    EXPECT_TRUE(form->PopupClickTimerAct.isEmpty());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(TableStyleCommands, AClientKeepsItsChoiceOfStyleToItself)
{
    // Without the mark the choice brings neither message nor editor. The menus are rebuilt
    // afterwards because their tags carry a copy of the parameters.
    ParSet(styleOf(contactsStyleId()), QStringLiteral("ts_new"), {});
    frBuildFormMenus();
    gNetMode = 2;
    choose(QStringLiteral("mnuLV_TS(%1)").arg(contactsItem()));
    // The choice is kept under "root_vs" plus the folder id, so for a folder with id 7 the key
    // would be root_vs7.
    EXPECT_EQ(ParGet(gClientFolderViews, QStringLiteral("root_vs") + QString::number(folder)),
        QString::number(contactsStyleId()));
    EXPECT_EQ(gDatabase.curFolder.TableStyleId, contactsStyleId());
}

TEST_F(TableStyleCommands, ABuiltInStyleIsLeftForTheFormsOwnOnlyWhenTheUserSaysYes)
{
    constexpr int32_t simpleList = 1001;
    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        int32_t styleAfter; // 0: the form's own style
        bool editorAsked;
    } cases[] = {
        {"yes switches to the form's style", QMessageBox::Yes, 0, true},
        {"no changes the built-in style", QMessageBox::No, simpleList, true},
        {"cancel stops", QMessageBox::Cancel, simpleList, false},
    };
    showMessages();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the yes case moves the folder to the form's style. The
        // ASSERT after reopening makes sure the folder really starts on the built-in one.
        gDatabase.curFolder.TableStyleId = simpleList;
        frSetRoot(folder, 0, false);
        ASSERT_EQ(gDatabase.curFolder.TableStyleId, simpleList);
        // The earlier cases leave "root_ts" here because no tick runs in this loop; uncleared, it
        // would make the cancel case fail.
        form->PopupClickTimerAct.clear();
        QString question;
        answerMessage(&question, c.answer);
        choose(QStringLiteral("mnuTS_Conf(4)"));
        EXPECT_TRUE(question.contains(QStringLiteral("\"Contacts\""))) << question;
        // The form's style id is read from the menu at run time, so the table marks it with 0
        // instead of a number.
        EXPECT_EQ(gDatabase.curFolder.TableStyleId, c.styleAfter ? c.styleAfter : contactsStyleId());
        EXPECT_EQ(form->PopupClickTimerAct, c.editorAsked ? QStringLiteral("root_ts") : QString());
    }

    // The columns command asks the same; the choice clears the new mark of the style it worked on,
    // even when cancelled (the column chooser is cancelled here).
    ParSet(styleOf(simpleList), QStringLiteral("ts_new"), QStringLiteral("1"));
    gDatabase.curFolder.TableStyleId = simpleList;
    QString question;
    // The answers are queued in the order the windows appear: first the question, then the column
    // chooser.
    answerMessage(&question, QMessageBox::No);
    cancelColumnChooser();
    choose(QStringLiteral("mnuTS_Conf(3)"));
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(ParGet(styleOf(simpleList), QStringLiteral("ts_new")), QString());

    // A form's own style is changed without a question.
    gDatabase.curFolder.TableStyleId = contactsStyleId();
    cancelColumnChooser();
    // No answer is queued for a question, so if one appeared it would meet the chooser's answer
    // and fail its cast.
    choose(QStringLiteral("mnuTS_Conf(3)"));
    EXPECT_EQ(ParGet(styleOf(contactsStyleId()), QStringLiteral("ts_new")), QString());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(TableStyleCommands, ANewStyleThatCannotBeStoredIsTold)
{
    gDatabase.curRecord.FormId = contactsFormId;
    // Drops earlier messages so that messages[0] below comes from this command.
    takeMessages();
    answerInputBox(QStringLiteral("Stock view"));
    {
        // Lives only for this block, so the limit covers the command alone and is lifted before
        // the messages are examined and the fixture is torn down.
        const FileSizeLimit fullDisk(0);
        choose(QStringLiteral("mnuTS_Conf(1)"));
    }
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
}

TEST_F(TableStyleCommands, ANewStyleStaysOnlyWhenItsEditorIsConfirmed)
{
    gDatabase.curRecord.FormId = contactsFormId;
    const int16_t count = gDbHead.TableStyleCount;
    const int items = form->mnuLV_TS.Count();

    confirmEditor = false;
    QString proposed;
    // Reads the proposed text from whichever of the two fields the box uses. isVisibleTo asks
    // about visibility relative to the box, so the answer does not depend on the box itself being
    // on screen.
    answerInputBox(QStringLiteral("Stock view"), [&proposed](InputForm& box) {
        proposed = (box.MText->isVisibleTo(&box) ? box.MText : box.Text1)->Text();
    });
    choose(QStringLiteral("mnuTS_Conf(1)"));
    // The name proposed was "(no file)".
    EXPECT_EQ(proposed, txGetText(12, 2));
    ASSERT_EQ(editorRequests.size(), 1u);
    EXPECT_EQ(ParGet(editorRequests[0].params, QStringLiteral("ts_name")), QStringLiteral("Stock view"));
    EXPECT_EQ(editorRequests[0].tab, 0) << "the first page";
    EXPECT_FALSE(editorRequests[0].bufferButton);
    EXPECT_TRUE(editorRequests[0].showGroup) << "the folder's grid groups as its style asks";
    // A cancelled editor must leave the list as long as it was, with no half-made style at its
    // end.
    EXPECT_EQ(gDbHead.TableStyleCount, count);
    EXPECT_EQ(form->mnuLV_TS.Count(), items) << "the menus are not rebuilt";

    // An empty optional plays Cancel in the input box; the request count stays at the 1 from the
    // round before.
    answerInputBox(std::nullopt);
    choose(QStringLiteral("mnuTS_Conf(1)"));
    EXPECT_EQ(editorRequests.size(), 1u) << "a cancelled name opens no editor";

    confirmEditor = true;
    answerInputBox(QStringLiteral("Stock view"));
    choose(QStringLiteral("mnuTS_Conf(1)"));
    ASSERT_EQ(gDbHead.TableStyleCount, count + 1);
    // New styles go to the end, so the old count is the index of the one just made.
    const QString& made = gDbHead.TableStyles[size_t(count)];
    EXPECT_EQ(ParGetNum(made, QStringLiteral("ts_form_id")), contactsFormId);
    EXPECT_EQ(ParGet(made, QStringLiteral("ts_name")), QStringLiteral("Edited"));
    EXPECT_EQ(gDatabase.curFolder.TableStyleId, ParGetNum(made, QStringLiteral("ts_id")));
    EXPECT_EQ(form->mnuLV_TS.Count(), items + 1);

    // A client may not add styles: it is told so, and nothing is asked.
    gNetMode = 2;
    // Cleared first so that the single message counted below is the refusal.
    takeMessages();
    choose(QStringLiteral("mnuTS_Conf(1)"));
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(gDbHead.TableStyleCount, count + 1);
    // No input box answer is queued in the client round, so a box that opened anyway would be
    // listed among the problems.
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no input box showed";
}

TEST_F(TableStyleCommands, PrintFollowsWhatTheFolderShows)
{
    // Without a printer, recordsPrintAsked judges by the messages, so older ones must be gone
    // before the first print.
    takeMessages();
    choose(QStringLiteral("mnuPrint"));
    EXPECT_TRUE(recordsPrintAsked()) << "records";

    showContent(2);
    choose(QStringLiteral("mnuPrint"));
    EXPECT_FALSE(recordsPrintAsked()) << "a query folder without its result grid prints nothing";
    resultPanes().MReportList->show();
    choose(QStringLiteral("mnuPrint"));
    EXPECT_TRUE(recordsPrintAsked()) << "the query's result grid";
    // Hidden again so that the result grid cannot influence the cases that follow.
    resultPanes().MReportList->hide();

    showContent(3);
    form->xCal->hide();
    choose(QStringLiteral("mnuPrint"));
    EXPECT_TRUE(recordsPrintAsked()) << "a calendar folder with its calendar hidden";

    gStoreState.calendarHeaderText = QStringLiteral("Deliveries in December");
    form->xCal->show();
    bool calendarDialog = false;
    // Closing the dialog cancels the print. The header text and font size checked afterwards must
    // therefore have been set without waiting for a confirmation.
    driver::answerNextModal([&](QWidget* window) {
        calendarDialog = qobject_cast<QPrintDialog*>(window) != nullptr;
        window->close();
    });
    choose(QStringLiteral("mnuPrint"));
    EXPECT_TRUE(calendarDialog);
    EXPECT_EQ(form->xCal->printHeaderText(), gStoreState.calendarHeaderText);
    EXPECT_EQ(form->xCal->printHeaderFontSize(), 16);
    EXPECT_FALSE(recordsPrintAsked());

    // Confirmed, the calendar is printed: here into a PDF file.
    const QString pdf = tempPath(QStringLiteral("calendar.pdf"));
    // Directs the program's shared printer into a file before the command runs, so accepting the
    // dialog needs no real device.
    currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    currentPrinter().setOutputFileName(pdf);
    driver::answerNextModal([](QWidget* window) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(window))
            dialog->accept();
    });
    choose(QStringLiteral("mnuPrint"));
    // QFileInfo gives size 0 for a missing file, so this one check covers both an absent and an
    // empty PDF.
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    showContent(1);
    bool pageDialog = false;
    driver::answerNextModal([&](QWidget* window) {
        pageDialog = qobject_cast<QPrintDialog*>(window) != nullptr;
        window->close();
    });
    choose(QStringLiteral("mnuPrint"));
    EXPECT_TRUE(pageDialog) << "an HTML page: the printing dialog";

    // These content types have nothing to print: no record print is asked for, and a dialog would
    // show up among the problems taken below.
    for (int other : {5, 9}) {
        showContent(other);
        choose(QStringLiteral("mnuPrint"));
        EXPECT_FALSE(recordsPrintAsked()) << other;
    }
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(TableStyleCommands, AChartPrintsAtNineTenthsOfThePageWidthInItsShape)
{
    // The width is 0.9 x 11906 = 10715.4 and the height three quarters of that, 8036.55. The small
    // tolerance allows for floating-point rounding.
    const QSizeF size = chartPrintSize(11906);
    EXPECT_NEAR(size.width(), 10715.4, 1e-6);
    EXPECT_NEAR(size.height(), 8036.55, 1e-6);

    // The print set-up cancelled: nothing is drawn and the picture stays.
    showContent(4);
    // A plain red picture makes any change visible: had the cancelled command cleared or redrawn
    // it, the pixel at (0, 0) would no longer be red.
    QImage kept(4, 3, QImage::Format_RGB32);
    kept.fill(Qt::red);
    form->BuffPic->setPicture(kept);
    bool setUpShown = false;
    driver::answerNextModal([&](QWidget* window) {
        setUpShown = qobject_cast<QPrintDialog*>(window) != nullptr;
        window->close();
    });
    choose(QStringLiteral("mnuPrint"));
    EXPECT_TRUE(setUpShown);
    EXPECT_EQ(form->BuffPic->Picture().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(TableStyleCommands, ScreenshotOfTheTableStyleMenu)
{
    // A record of the form: the menu lists the form's styles beside the folder's.
    addListedRecordOfForm(folder, contactsFormId, {});
    lstUpdateList();
    frSetRoot(folder, 0, false);
    form->show();
    QMenu* styles = form->mnuListView1->menu();
    const QRect place = form->MenuBar()->actionGeometry(form->mnuFolder->action());
    QMenu* folderMenu = form->mnuFolder->menu();
    // popup returns at once, unlike exec, so the second menu can be opened while this one stays
    // up.
    folderMenu->popup(form->MenuBar()->mapToGlobal(place.bottomLeft()));
    driver::runEvents();
    // Placed by the folder menu's own position on screen, which is why the events are run between
    // the two popups.
    styles->popup(folderMenu->mapToGlobal(folderMenu->actionGeometry(form->mnuListView1->action()).topRight()));
    driver::runEvents();
    QPixmap picture = form->grab();
    QPainter painter(&picture);
    const QPoint origin = form->mapToGlobal(QPoint(0, 0));
    // Popup menus are windows of their own and are missing from the form's grab, so they are
    // painted in at their place relative to the form. With the form at (100, 50), a menu at (110,
    // 90) is drawn at (10, 40).
    painter.drawPixmap(folderMenu->pos() - origin, folderMenu->grab());
    painter.drawPixmap(styles->pos() - origin, styles->grab());
    // The painter must let go of the pixmap before it is saved.
    painter.end();
    styles->hide();
    folderMenu->hide();
    driver::takeProblems(); // the menus were popped up for the picture, with no choice to make
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    // Saving does not create folders, so the target has to exist first.
    QDir().mkpath(dir);
    EXPECT_TRUE(picture.save(dir + QStringLiteral("/table-style-menu.png")));
}

} // namespace
