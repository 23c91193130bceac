// Value buttons on the main window: the drawn face, using, copying, changing and deleting the
// value of each kind of button, the clicks and keys that run them, and values that name nothing.
#include "ShowFixture.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "forms/ValueButtonOpen.h"
#include "forms/ValueButtons.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "platform/winapi/WinApi.h"
#include "records/SelectRootForm.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordValues.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>


using namespace korva;
using namespace korva::testing;

namespace driver = ui::testing;

namespace {

// Catches the addresses the program hands the desktop.
class Desktop : public QObject {
    Q_OBJECT
public:
    Desktop()
    {
        // Files are handed over as paths, addresses as URLs.
        winapi::setShellOpenHandler([this](const QString& target) {
            if (target.startsWith(u'/'))
                files << target;
            else
                open(QUrl(target, QUrl::StrictMode));
            // By the ShellExecute convention a result above 32 means success, so the program takes
            // the target as opened.
            return 42;
        });
    }
    // The handler captures this object, so it must be taken out before the object goes; a later
    // open would otherwise call into a destroyed one.
    ~Desktop() override { winapi::setShellOpenHandler({}); }
    QList<QUrl> opened;
    QStringList files;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

// Drives the button routines directly with the fixture's record, so a test can read the outcome
// from that record, from the desktop catcher and from the messages told. The helpers take element
// ids and turn them into what the routines want: a position in the form for actions, a control
// index for mouse, key and focus events.
class ValueButtons : public ShowFixture {
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        form->show();
    }
    void TearDown() override
    {
        // Answers left over from a test are dropped first, then the driver's problems are read
        // while the windows still exist. A dialog nobody answered therefore fails the test that
        // caused it and not the next one.
        stopAnswerReplay();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        ShowFixture::TearDown();
    }

    // Holds only while the form's elements are numbered from 1 in their order: id 3 is the element
    // at index 2.
    int16_t indexOf(int32_t id) { return int16_t(id - 1); }
    // Reads the cached ordinal, so a test that alters KindOrdinal must fetch the control index
    // beforehand.
    int16_t ctl(int32_t id) { return elementOf(id).KindOrdinal; }
    ui::PictureBox& button(int32_t id) { return as<ui::PictureBox>(id); }

    void run(int32_t id, int16_t item)
    {
        // The kind of button is read from the element's parameters at each call, so a setParam of
        // "doing" takes effect with the next run.
        elsValueButtAction(form, record, item, int16_t(ParGetNum(elementOf(id).Params, QStringLiteral("doing"))),
            toolIndex, indexOf(id));
    }
    void setValue(int32_t id, const QString& value)
    {
        // Writes to the record in memory past the button's own questions and edit checks, which
        // lets a test plant values a user could not enter.
        int16_t position = -2;
        qePutData(record, id, value, position);
    }
    QString value(int32_t id) { return qeGetData(record, id); }
    void press(int32_t id, int16_t key)
    {
        // Both halves are needed: a command runs on the release, and only if the press of the same
        // key reached the button before.
        elsValueButtKeyDown(form, record, ctl(id), key, 0);
        elsValueButtKeyUp(form, record, ctl(id), key, 0);
    }
    void leftClick(int32_t id)
    {
        // The click routine is not told which mouse button was used, so the press with button 1
        // has to come first.
        elsValueButtMouseDown(ctl(id), form, record, 1, 0, 0, 0);
        elsValueButtClick(form, record, ctl(id));
    }

    // A stored file of that name and content; answers its file value.
    QString storeFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = tempPath(name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that answers a string. The id is filled in by the store operation
        // and then becomes part of the file value.
        EXPECT_TRUE(writeTestFile(file, bytes));
        int32_t id = 0;
        EXPECT_TRUE(neFileElementOp(1, file, id, false));
        return neMakeFileValue(file, id);
    }

    Desktop desktop;
};

// How many pixels of the column hold the colour.
int countInColumn(const QImage& image, int x, QColor colour)
{
    // Colours must match exactly, so pixels blended by smoothing are not counted. Callers pass a
    // column inside the image.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

TEST_F(ValueButtons, APictureFillsTheFaceOneWayWithItsProportionsAndIsCentred)
{
    auto& face = button(supplierButton);
    face.setBorderStyle(0);
    face.setBackColor(ui::rgb(255, 255, 255));
    // Sizes are in twips, 15 to a pixel, so the face is 600 by 1500 twips.
    face.Move(face.Left(), face.Top(), 40 * 15, 100 * 15); // 40 x 100 pixels, tall
    QImage wide(80, 20, QImage::Format_RGB32);
    wide.fill(QColor(200, 30, 30));
    face.setPicture(wide);
    // The image is read right after this call, so the test relies on the caption call drawing the
    // face anew.
    frSetButtonCaption(form, ctl(supplierButton), QStringLiteral("Acme"));
    const QImage shown = face.Image();
    // 80 x 20 becomes 40 x 10, centred: rows 45..54.
    EXPECT_EQ(shown.pixelColor(20, 50), QColor(200, 30, 30));
    EXPECT_EQ(shown.pixelColor(0, 46), QColor(200, 30, 30)) << "touches both sides";
    // The rows tried, 40 and 60, lie just outside the picture's 45 to 54, so a stretched or
    // off-centre picture would colour one of them.
    EXPECT_EQ(shown.pixelColor(20, 40), QColor(255, 255, 255)) << "back colour above";
    EXPECT_EQ(shown.pixelColor(20, 60), QColor(255, 255, 255)) << "and below";

    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(QColor(10, 120, 10));
    // The factor is the smaller of 40/4 and 100/4, so 4 x 4 becomes 40 x 40 on rows 30 to 69.
    // Column 38 tells enlarging from mere centring, which would colour just columns 18 to 21; row
    // 10 stays back colour.
    face.setPicture(small);
    frDrawButtonFace(face, ctl(supplierButton));
    EXPECT_EQ(face.Image().pixelColor(38, 50), QColor(10, 120, 10)) << "a small picture is enlarged";
    EXPECT_EQ(face.Image().pixelColor(20, 10), QColor(255, 255, 255));
}

TEST_F(ValueButtons, TheFocusRectangleLiesJustInsideTheFrameAndGoesWithTheFocus)
{
    auto& face = button(mailButton);
    face.setForeColor(ui::rgb(0, 0, 255));
    face.setBackColor(ui::rgb(255, 255, 255));
    // With no caption, blue pixels in the column can come from the focus rectangle alone.
    frSetButtonCaption(form, ctl(mailButton), QString());
    const struct {
        int16_t border, appearance;
    } frames[] = { { 0, 0 }, { 1, 0 }, { 1, 1 } };
    for (const auto& f : frames) {
        SCOPED_TRACE(::testing::Message() << "border " << f.border << ", 3D " << f.appearance);
        face.setBorderStyle(f.border);
        face.setAppearance(f.appearance);
        elsValueButtGotFocus(form, record, ctl(mailButton));
        EXPECT_TRUE(face.FontUnderline()) << "the focus mark stays on";
        QImage shown = face.Image();
        // Taken from the image anew for each frame, since the border and appearance decide how
        // much room is left to draw in.
        const int last = shown.width() - 1;
        // More than three blue pixels show that the line is there; fewer than the full height show
        // that it has gaps.
        EXPECT_GT(countInColumn(shown, last, QColor(0, 0, 255)), 3) << "on the last column inside the frame";
        EXPECT_LT(countInColumn(shown, last, QColor(0, 0, 255)), shown.height()) << "dotted";
        // The focus must be given back inside the loop, both to see the rectangle vanish and to
        // start the next frame without one.
        elsValueButtLostFocus(form, record, ctl(mailButton));
        EXPECT_EQ(countInColumn(face.Image(), last, QColor(0, 0, 255)), 0);
    }
}

TEST_F(ValueButtons, ACaptionIsDrawnUnlessTheFaceIsNarrowerThanThreeLetters)
{
    auto& face = button(mailButton);
    face.setBorderStyle(0);
    face.setBackColor(ui::rgb(255, 255, 255));
    elementOf(mailButton).ForeColor = ui::rgb(0, 0, 0);
    // Counts the columns holding at least one pixel that is not white. A blank column has as many
    // white pixels as the image has rows, so a face without any drawing gives 0.
    const auto inked = [&] {
        const QImage shown = face.Image();
        int n = 0;
        for (int x = 0; x < shown.width(); ++x)
            n += countInColumn(shown, x, QColor(255, 255, 255)) < shown.height() ? 1 : 0;
        return n;
    };
    // Kept in a variable because ctl() reads the very ordinal that is falsified below.
    const int16_t control = ctl(mailButton);
    frSetButtonCaption(form, control, QStringLiteral("sales@example.com"));
    EXPECT_GT(inked(), 0);
    // The designer adds and moves elements without rebuilding the cached ordinals.
    elementOf(mailButton).KindOrdinal = int16_t(control + 1);
    frSetButtonCaption(form, control, QStringLiteral("sales@example.com"));
    EXPECT_GT(inked(), 0) << "a stale cached ordinal";
    // Put back before going on, so that the narrow face is judged with a right ordinal and a blank
    // result can come from the width alone.
    elementOf(mailButton).KindOrdinal = control;
    // One pixel, 15 twips, less than three letters need: if "aaa" measures 300 twips, the face
    // becomes 285 wide.
    face.Move(face.Left(), face.Top(), face.TextWidth(QStringLiteral("aaa")) - 15, face.Height());
    frSetButtonCaption(form, control, QStringLiteral("sales@example.com"));
    EXPECT_EQ(inked(), 0);
}

TEST_F(ValueButtons, UseValueHandsOnlySafeAddressesToTheDesktop)
{
    show(addTool({}));
    const struct {
        int16_t doing;
        const char* value;
        const char* opened; // "" when nothing is opened
    } cases[] = {
        { buttonHoldsMail, "sales@example.com", "mailto:sales@example.com" },
        { buttonHoldsMail, "a@example.com?attach=/etc/passwd", "mailto:a@example.com%3Fattach=/etc/passwd" },
        { buttonHoldsWeb, "www.example.com/tools", "http://www.example.com/tools" },
        { buttonHoldsLink, "https://example.com/a b", "https://example.com/a%20b" },
        { buttonHoldsWeb, "javascript:alert(1)", "" },
        { buttonHoldsLink, "smb://server/share", "" },
        { buttonHoldsId, "42", "" },
        { buttonHoldsLookup, "42", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setParam(mailButton, "doing", QString::number(c.doing));
        setValue(mailButton, QString::fromUtf8(c.value));
        // The catcher and the message list both gather over time, so they are emptied before each
        // case; otherwise the count of one would include earlier openings.
        desktop.opened.clear();
        takeMessages();
        run(mailButton, buttonItemUse);
        if (*c.opened) {
            ASSERT_EQ(desktop.opened.size(), 1);
            // Compared fully encoded, as QUrl's default text may show %20 as a plain space and so
            // blur the difference the cases are about.
            EXPECT_EQ(desktop.opened[0].toString(QUrl::FullyEncoded), QString::fromUtf8(c.opened));
        } else {
            EXPECT_TRUE(desktop.opened.isEmpty());
        }
    }
    // The refused web address is told; the value is never changed by using it.
    setParam(mailButton, "doing", QString::number(buttonHoldsWeb));
    // The loop ended on a lookup button, hence the kind set anew above; the message must quote the
    // refused address itself.
    setValue(mailButton, QStringLiteral("javascript:alert(1)"));
    run(mailButton, buttonItemUse);
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(590, 1), QStringLiteral("javascript:alert(1)")) });
    EXPECT_EQ(value(mailButton), QStringLiteral("javascript:alert(1)"));
}

TEST_F(ValueButtons, ALinkToALocalFileAsksFirstAndNeverOpensAProgram)
{
    show(addTool({}));
    setParam(mailButton, "doing", QString::number(buttonHoldsLink));
    const QString notes = tempPath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeTestFile(notes, "plain notes"));
    const QString script = tempPath(QStringLiteral("setup.sh"));
    ASSERT_TRUE(writeTestFile(script, "#!/bin/sh\necho hi\n"));

    setValue(mailButton, notes);
    // The replayed answer is the number of the message box button, 7 for No and 6 for Yes as in
    // Windows. Starting a replay again gives the second run its own answer.
    startAnswerReplay({ { QStringLiteral("msgbox"), QString(), QStringLiteral("7") } }); // No
    run(mailButton, buttonItemUse);
    EXPECT_TRUE(desktop.files.isEmpty());
    startAnswerReplay({ { QStringLiteral("msgbox"), QString(), QStringLiteral("6") } }); // Yes
    run(mailButton, buttonItemUse);
    EXPECT_EQ(desktop.files, QStringList { notes });
    stopAnswerReplay();

    desktop.files.clear();
    // No answer is prepared for the script, as the refusal is expected to come as a message
    // without a question first. Older messages are cleared so that the comparison sees this one
    // alone.
    takeMessages();
    setValue(mailButton, script);
    run(mailButton, buttonItemUse);
    EXPECT_TRUE(desktop.files.isEmpty());
    // The message names the file without its folder.
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(590, 3), QStringLiteral("setup.sh")) });
}

TEST_F(ValueButtons, AStoredFileOpensFromACopyWithASafeNameAndAMissingOneIsReported)
{
    show(addTool({}));
    setParam(mailButton, "doing", QString::number(buttonHoldsFile));
    QString stored = storeFile(QStringLiteral("manual.txt"), "read me");
    // The name of the copy comes from this stored path: the part after the last backslash is
    // -manual.txt, and dropping the leading dash leaves manual.txt.
    ParSet(stored, QStringLiteral("file_addedfrom"), QStringLiteral("C:\\docs\\..\\-manual.txt"));
    setValue(mailButton, stored);
    run(mailButton, buttonItemUse);
    ASSERT_EQ(desktop.files.size(), 1);
    EXPECT_EQ(QFileInfo(desktop.files[0]).fileName(), QStringLiteral("manual.txt"));
    // The bytes are compared as well, since a right name alone would not show that the stored
    // content was written out.
    QFile copy(desktop.files[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("read me"));

    // A program stored under any name is not opened.
    desktop.files.clear();
    takeMessages();
    // The content is stored without complaint; the refusal comes when the value is used, and is
    // told in one message.
    setValue(mailButton, storeFile(QStringLiteral("launch.desktop"), "[Desktop Entry]\nExec=sh\n"));
    run(mailButton, buttonItemUse);
    EXPECT_TRUE(desktop.files.isEmpty());
    EXPECT_EQ(takeMessages().size(), 1);

    // A value naming a stored file that is gone.
    winapi::setShellOpenHandler({});
    // Differs from the working value in its file_id alone, so the failure can only come from the
    // stored file not being found.
    QString gone = stored;
    ParSet(gone, QStringLiteral("file_id"), QStringLiteral("987654"));
    setValue(mailButton, gone);
    run(mailButton, buttonItemUse);
    const QStringList told = takeMessages();
    ASSERT_EQ(told.size(), 1);
    // Compares just the first ten characters, so the rest of the told text may differ from the
    // language text.
    EXPECT_TRUE(told[0].startsWith(txGetText(1120, 0).left(10)));
}

TEST_F(ValueButtons, RelationalAndFolderButtonsShowWhatTheyName)
{
    const int32_t supplier = addListedRecordOfForm(folder, toolFormId, { { nameField, QStringLiteral("Acme Tools") } });
    // Links are kept as the id in text form, so the drill's supplier field holds the supplier's
    // record number and its folder field the folder's.
    const int32_t drill = addListedRecordOfForm(
        folder, toolFormId, { { supplierButton, QString::number(supplier) }, { folderButton, QString::number(folder) } });
    frSetRoot(folder, drill, false);
    ASSERT_EQ(gDatabase.curRecord.Id, drill);
    // The window has to know which form it shows, because the actions below work on the window's
    // current record and not on the fixture's own.
    formWindowState(form).FormFormI = toolIndex;

    // Called directly and not through run(), which would pass the fixture's record; using the link
    // replaces gDatabase.curRecord.
    elsValueButtAction(
        form, gDatabase.curRecord, buttonItemUse, buttonHoldsRelational, toolIndex, indexOf(supplierButton));
    EXPECT_EQ(gDatabase.curRecord.Id, supplier) << "the linked record is shown on the main window";
    takeMessages();

    // Values that name nothing change nothing; a record that is gone is told.
    for (const char* bad : { "987654", "abc", "-5", "1e20", "" }) {
        SCOPED_TRACE(bad);
        int16_t position = -2;
        // The current record is now the supplier, so the bad values go into its own link fields
        // and staying on it is what shows that nothing moved.
        qePutData(gDatabase.curRecord, supplierButton, QString::fromUtf8(bad), position);
        qePutData(gDatabase.curRecord, folderButton, QString::fromUtf8(bad), position);
        elsValueButtAction(form, gDatabase.curRecord, buttonItemUse, buttonHoldsRelational, toolIndex,
            indexOf(supplierButton));
        elsValueButtAction(
            form, gDatabase.curRecord, buttonItemUse, buttonHoldsFolder, toolIndex, indexOf(folderButton));
        EXPECT_EQ(gDatabase.curRecord.Id, supplier);
        EXPECT_EQ(gDatabase.curFolder.Id, folder);
        // Both buttons run, yet one message is expected for 987654: the missing record is told and
        // the missing folder is not. The other texts name no id at all and are passed over
        // silently.
        EXPECT_EQ(takeMessages().size(), QLatin1String(bad) == QLatin1String("987654") ? 1 : 0);
    }
    // Item numbers, forms and elements out of range do nothing.
    elsValueButtAction(
        form, gDatabase.curRecord, 2, buttonHoldsRelational, toolIndex, indexOf(supplierButton));
    elsValueButtAction(
        form, gDatabase.curRecord, 9, buttonHoldsRelational, toolIndex, indexOf(supplierButton));
    // A form index of -1 and an element index of 500 must be turned down before either is used to
    // reach into the form's arrays.
    elsValueButtAction(form, gDatabase.curRecord, buttonItemUse, buttonHoldsRelational, -1, 0);
    elsValueButtAction(form, gDatabase.curRecord, buttonItemUse, buttonHoldsRelational, toolIndex, 500);
    EXPECT_EQ(gDatabase.curRecord.Id, supplier);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ValueButtons, ChangingATextValueAsksAndACancelKeepsIt)
{
    show(addTool({ { mailButton, QStringLiteral("old@example.com") } }));
    QString prompt;
    // The answer is prepared before the run because the input box is modal; the callback reads the
    // prompt while the box is still open.
    answerInputBox(QStringLiteral("new@example.com"), [&](InputForm& box) { prompt = box.Label1->Caption(); });
    run(mailButton, buttonItemChange);
    EXPECT_EQ(value(mailButton), QStringLiteral("new@example.com"));
    EXPECT_EQ(prompt, txGetText(580, 0));
    // A changed record is marked with -1, not 1; an untouched one has 0, as the folder chooser
    // test checks.
    EXPECT_EQ(record.Changed, -1);

    // An answer without a value stands for Cancel, so the text from the first change has to
    // survive.
    answerInputBox(std::nullopt);
    run(mailButton, buttonItemChange);
    EXPECT_EQ(value(mailButton), QStringLiteral("new@example.com"));
}

TEST_F(ValueButtons, NothingChangesOnARecordOrElementThatMayNotBeEdited)
{
    show(addTool({ { mailButton, QStringLiteral("keep@example.com") } }));
    setParam(mailButton, "edit_i", QStringLiteral("1")); // never editable
    // No input box answer is prepared here, so a box that did open would be noted by the driver as
    // a problem.
    run(mailButton, buttonItemChange);
    EXPECT_EQ(value(mailButton), QStringLiteral("keep@example.com"));
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no input box was shown";
}

TEST_F(ValueButtons, TheRecordChooserLinksARecordAndACancelKeepsOrClearsAsItShould)
{
    const int32_t supplier = addListedRecordOfForm(folder, toolFormId, { { nameField, QStringLiteral("Acme Tools") } });
    // The chooser lists records from this folder, which is where the supplier was stored; without
    // it the row search below might not find the supplier.
    setParam(supplierButton, "rel_root", QString::number(folder));
    show(addTool({}));
    // Registered ahead of the run, which returns only once the modal chooser has closed.
    driver::answerNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<SelectRootForm*>(w);
        ASSERT_NE(picker, nullptr);
        grid::Grid& list = *picker->RecordList;
        // The column with key -1 holds the record ids, and the search matches on them as names
        // need not be unique. Row 0 is left out as the header.
        const int idColumn = list.columnNumber(QStringLiteral("-1"));
        for (int row = 1; list.rowExists(row); ++row)
            if (list.cellValue(row, idColumn).toInt() == supplier)
                list.setCurrentRow(row);
        driver::click(picker->OkButt);
    });
    run(supplierButton, buttonItemChange);
    EXPECT_EQ(value(supplierButton), QString::number(supplier));

    setValue(supplierButton, QString());
    driver::answerNextModal([](QWidget* w) { driver::click(qobject_cast<SelectRootForm*>(w)->CancelButt); });
    run(supplierButton, buttonItemChange);
    EXPECT_EQ(value(supplierButton), QString()) << "an empty link stays empty";

    setValue(supplierButton, QStringLiteral("987654"));
    driver::answerNextModal([](QWidget* w) { driver::click(qobject_cast<SelectRootForm*>(w)->CancelButt); });
    run(supplierButton, buttonItemChange);
    // Cancel is not neutral here: record 987654 does not exist, so the dead link is replaced by 0,
    // whereas the empty link above was left alone.
    EXPECT_EQ(value(supplierButton), QStringLiteral("0")) << "a link to a deleted record";
}

TEST_F(ValueButtons, TheFolderChooserStoresTheFolderAndACancelChangesNothing)
{
    const int32_t other = addFolder(mainFolderId, QStringLiteral("Parts"));
    show(addTool({}));
    driver::answerNextModal([&](QWidget* w) { driver::click(qobject_cast<SelectRootForm*>(w)->CancelButt); });
    run(folderButton, buttonItemChange);
    EXPECT_EQ(value(folderButton), QString());
    // A cancelled choice must not mark the record as changed either, or it would look as if there
    // were something to save.
    EXPECT_EQ(record.Changed, 0);

    driver::answerNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<SelectRootForm*>(w);
        // The tree's nodes are keyed by the word root and the folder id, so folder 12 is found
        // under root12.
        picker->RootList->setSelectedItem(picker->RootList->Node(QStringLiteral("root") + QString::number(other)));
        driver::click(picker->OkButt);
    });
    run(folderButton, buttonItemChange);
    EXPECT_EQ(value(folderButton), QString::number(other));
}

TEST_F(ValueButtons, AChosenFileIsStoredAnewAndTheOldOneStaysUntilTheRecordIsSaved)
{
    setParam(mailButton, "doing", QString::number(buttonHoldsFile));
    const QString first = storeFile(QStringLiteral("first.txt"), "one");
    show(addTool({ { mailButton, first } }));
    const QString second = tempPath(QStringLiteral("second.txt"));
    ASSERT_TRUE(writeTestFile(second, "two"));

    answerFileDialog(QString());
    run(mailButton, buttonItemChange);
    EXPECT_EQ(value(mailButton), first) << "cancelled";

    // The file refuses the new stored file: the user is told, and the value stays.
    takeMessages();
    answerFileDialog(second);
    engine::refuseWrites(1, true);
    run(mailButton, buttonItemChange);
    // Writes must be allowed again before the next choice, which expects the same file to be
    // stored.
    engine::refuseWrites(0, false);
    EXPECT_EQ(value(mailButton), first) << "refused";
    EXPECT_EQ(takeMessages().size(), 1) << "the refusal is told";

    answerFileDialog(second);
    run(mailButton, buttonItemChange);
    // Kept now, because deleting the value below also removes the id needed to look at the stored
    // bytes afterwards.
    const int32_t newId = ParGetNum(value(mailButton), QStringLiteral("file_id"));
    // A new id shows that the file was added beside the old one and not written over it. Dropping
    // the edit can then go back to the first value, whose content is still there.
    EXPECT_NE(newId, ParGetNum(first, QStringLiteral("file_id")));
    EXPECT_EQ(ParGet(value(mailButton), QStringLiteral("file_addedfrom")), second);
    EXPECT_EQ(elementBytes(newId), QByteArray("two"));
    EXPECT_EQ(elementBytes(ParGetNum(first, QStringLiteral("file_id"))), QByteArray("one"))
        << "an abandoned edit still has the old file";

    // Delete asks first; No keeps the value.
    startAnswerReplay({ { QStringLiteral("msgbox"), QString(), QStringLiteral("7") } });
    // No leaves the value with its id; Yes empties the value in memory but leaves the stored
    // bytes, so an unsaved record can still be restored.
    run(mailButton, buttonItemDelete);
    EXPECT_EQ(ParGetNum(value(mailButton), QStringLiteral("file_id")), newId);
    startAnswerReplay({ { QStringLiteral("msgbox"), QString(), QStringLiteral("6") } });
    run(mailButton, buttonItemDelete);
    EXPECT_EQ(value(mailButton), QString());
    EXPECT_EQ(elementBytes(newId), QByteArray("two")) << "the file goes only when the record is saved";
}

TEST_F(ValueButtons, CopyTakesWhatTheButtonShowsAndAFileIsSavedWhereTheUserChooses)
{
    show(addTool({ { mailButton, QStringLiteral("sales@example.com") } }));
    // Copy takes the text from the button's caption, so the caption is set here explicitly.
    frSetButtonCaption(form, ctl(mailButton), QStringLiteral("sales@example.com"));
    run(mailButton, buttonItemCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("sales@example.com"));

    QImage logo(8, 6, QImage::Format_RGB32);
    logo.fill(QColor(1, 2, 3));
    // A picture on the face goes before the field's value, so the clipboard gets the 8 x 6 image.
    button(supplierButton).setPicture(logo);
    run(supplierButton, buttonItemCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(8, 6)) << "the picture, not the linked id";

    setParam(mailButton, "doing", QString::number(buttonHoldsFile));
    setValue(mailButton, storeFile(QStringLiteral("price list.txt"), "prices"));
    frSetButtonCaption(form, ctl(mailButton), QStringLiteral("price list.txt"));
    const QString target = tempPath(QStringLiteral("saved.txt"));
    answerFileDialog(target);
    // For a file button the same item writes the stored content to a path chosen in the file
    // dialog, and the caption does not go to the clipboard.
    run(mailButton, buttonItemCopy);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("prices"));

    // A place that cannot be written is told.
    const QString nowhere = tempPath(QStringLiteral("no such folder/saved.txt"));
    answerFileDialog(nowhere);
    takeMessages();
    run(mailButton, buttonItemCopy);
    // The missing folder is not created; the message gives the whole path with the separators of
    // the platform.
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(523, 0), QDir::toNativeSeparators(nowhere)) });
}

TEST_F(ValueButtons, ALeftClickUsesTheValueOrElseChangesItAndAnEventScriptReplacesBoth)
{
    show(addTool({}));
    // An empty mail address: the menu offers no Use, so the click changes the value.
    answerInputBox(QStringLiteral("a@example.com"));
    leftClick(mailButton);
    EXPECT_EQ(value(mailButton), QStringLiteral("a@example.com"));

    // The value is filled now, so the same click offers Use and needs no input box answer.
    leftClick(mailButton);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), QStringLiteral("mailto:a@example.com"));

    // With an event set for the click, the count staying at 1 shows that the address was not
    // opened a second time.
    setParam(mailButton, "onevent_use1", QStringLiteral("1"));
    leftClick(mailButton);
    EXPECT_EQ(desktop.opened.size(), 1) << "only the event runs";

    // An empty button that may not be edited offers neither: nothing happens, no box asks.
    setParam(mailButton, "onevent_use1", QString());
    setValue(mailButton, QString());
    setParam(mailButton, "edit_i", QStringLiteral("1"));
    // No answer waits for an input box, so one that opened would be reported at the latest in
    // TearDown.
    leftClick(mailButton);
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(value(mailButton), QString());
}

TEST_F(ValueButtons, TheMainWindowHandsItsClicksAndKeysToTheButton)
{
    show(addTool({ { mailButton, QStringLiteral("a@example.com") } }));
    // The window's own event handlers work on the current record, so the fixture's record is
    // copied there, and the last check reads the result from there too.
    gDatabase.curRecord = record;
    frSetButtonCaption(form, ctl(mailButton), QStringLiteral("a@example.com"));
    // The open database's first folder holds no record, so its layout hid the form area.
    form->BackPic->show();
    form->MainPic->Move(0, 0, 9800, 6700);
    form->MainPic->show();
    form->MainPic->raise();
    auto& face = button(mailButton);
    const QPoint middle(face.width() / 2, face.height() / 2);
    // The right button's release pops up the element menu; its Copy item reaches the button.
    QGuiApplication::clipboard()->clear();
    // The choice is prepared before the right click, since the menu opens during that click and
    // waits for an answer.
    driver::answerNextPopup(txGetText(802, 0));
    driver::click(&face, middle, Qt::RightButton);
    EXPECT_TRUE(desktop.opened.isEmpty()) << "the right button asks the menu";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a@example.com"));
    driver::click(&face, middle);
    EXPECT_EQ(desktop.opened.size(), 1);
    // Key 13 is Enter, which uses the value a second time; 68 is D, which empties it. Here the
    // keys travel through the window's events and not straight to the routines.
    driver::pressVk(&face, 13);
    EXPECT_EQ(desktop.opened.size(), 2);
    driver::pressVk(&face, 68);
    EXPECT_EQ(qeGetData(gDatabase.curRecord, mailButton), QString());
}

TEST_F(ValueButtons, KeysRunTheItemsTheMenuOffers)
{
    show(addTool({ { mailButton, QStringLiteral("a@example.com") } }));
    frSetButtonCaption(form, ctl(mailButton), QStringLiteral("a@example.com"));

    press(mailButton, 13);
    // Key 32 is Space; together with Enter it makes two openings.
    press(mailButton, 32);
    EXPECT_EQ(desktop.opened.size(), 2) << "Enter and Space use the value";

    QGuiApplication::clipboard()->clear();
    press(mailButton, 67);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a@example.com"));

    // A release whose press went elsewhere does nothing.
    elsValueButtKeyDown(form, record, ctl(mailButton), 65, 0);
    // The press was A and the release is D. If the release counted by itself, the address would be
    // deleted here, for instance when the key was pressed in another control and the focus then
    // moved.
    elsValueButtKeyUp(form, record, ctl(mailButton), 68, 0);
    EXPECT_EQ(value(mailButton), QStringLiteral("a@example.com"));

    press(mailButton, 68);
    EXPECT_EQ(value(mailButton), QString());

    // Without a use, Enter changes the value as E does.
    answerInputBox(QStringLiteral("b@example.com"));
    // The value has just been deleted, so the menu offers no Use and Enter falls back to Change,
    // which asks through the input box.
    press(mailButton, 13);
    EXPECT_EQ(value(mailButton), QStringLiteral("b@example.com"));

    // Keys outside the commands, or items the menu does not offer, do nothing: a button that
    // may not be edited offers neither Change nor Delete.
    setParam(mailButton, "edit_i", QStringLiteral("1"));
    // These are E for Change, D for Delete and X, which is no command. An E that got through would
    // open a box without an answer; a D would empty the value.
    for (const int16_t key : { int16_t(69), int16_t(68), int16_t(88) })
        press(mailButton, key);
    EXPECT_EQ(value(mailButton), QStringLiteral("b@example.com"));
}

TEST_F(ValueButtons, SafeFileNamesKeepOnlyAPlainBaseName)
{
    // The part after the last slash or backslash is kept, then leading dots and dashes and control
    // characters go: a, tab, b, newline, c.txt becomes abc.txt. For /tmp/../.. the last part is
    // two dots, nothing remains, and the name falls back to file.
    const struct {
        const char* path;
        const char* name;
    } cases[] = { { "C:\\docs\\manual.pdf", "manual.pdf" }, { "/tmp/../..", "file" }, { "-rf.txt", "rf.txt" },
        { ".hidden", "hidden" }, { "a\tb\nc.txt", "abc.txt" }, { "", "file" } };
    for (const auto& c : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

TEST_F(ValueButtons, ScreenshotOfAFormWithValueButtonsOfSeveralKinds)
{
    // The supplier button shows the linked record's picture; the mail button has the focus.
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(QColor(30, 110, 190));
    const QString logoFile = tempPath(QStringLiteral("acme.png"));
    ASSERT_TRUE(logo.save(logoFile));
    int32_t logoId = 0;
    ASSERT_TRUE(neFileElementOp(1, logoFile, logoId, false));
    const int32_t supplier = addTool({ { nameField, QStringLiteral("Acme Tools") },
        { pictureField, neMakeFileValue(logoFile, logoId) } });
    // Names the field of the linked record whose content the button shows, here its picture, in
    // place of a text.
    setParam(supplierButton, "rel_recfield", QString::number(pictureField));
    // Set before the controls are set up, so that the button is built with the new height.
    elementOf(supplierButton).Height = 900;
    setUpControls();
    show(addTool({ { mailButton, QStringLiteral("sales@example.com") }, { supplierButton, QString::number(supplier) },
        { folderButton, QString::number(folder) }, { nameField, QStringLiteral("Cordless drill") } }));
    // The face keeps the picture in its own size of 120 x 60; scaling happens only in the drawing.
    EXPECT_EQ(button(supplierButton).Picture().size(), QSize(120, 60));
    EXPECT_EQ(button(supplierButton).Tag(), QStringLiteral("acme.png")) << "the caption stays for Copy";
    // Comes after the record is shown, so that the focus rectangle is part of the picture taken.
    elsValueButtGotFocus(form, record, ctl(mailButton));
    form->MainPic->Move(0, 0, 9800, 6700);
    form->MainPic->show();
    form->MainPic->raise();
    // The folder is made first, because saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    EXPECT_FALSE(driver::screenshot(form->MainPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/value_buttons.png")).isEmpty());
}

} // namespace

#include "ValueButtons_test.moc"
