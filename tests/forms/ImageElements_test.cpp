// Image elements: pictures taken from files, the clipboard and web addresses, resized and
// converted by the element's rules, stored as files of the database, copied, saved and deleted
// through the picture menu; bad files and damaged values change nothing.
#include "ShowFixture.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "forms/ImageElements.h"
#include "forms/PictureSizes.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/FileBytes.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

TEST(PictureSizes, TheSizeListFollowsThePixelLimitsAndPreselectsAWidthBetween200And400)
{
    // The first and last fields are the percentages at the two ends of the list; a first of 0
    // marks a picture that gets no list. The preselected key is filled even then, so it may name
    // no row.
    const struct {
        int width, height;
        int first, last;
        QString preselected;
        QString lastCaption;
    } cases[] = {
        // 55 % of 100 x 80 holds 2420 pixels: too small; nothing lies between 200 and 400 wide.
        {100, 80, 60, 100, QStringLiteral("rrrr5"), QStringLiteral("100x80 (100%)")},
        // 75 % is the first above a million pixels and the last offered; 20 % is 320 wide.
        {1600, 1200, 5, 75, QStringLiteral("rrrr20"), QStringLiteral("1200x900 (75%)")},
        // 5 % is exactly 200 wide and 10 % exactly 400: neither counts.
        {4000, 3000, 5, 30, QStringLiteral("rrrr5"), QStringLiteral("1200x900 (30%)")},
        {40, 40, 0, 0, QStringLiteral("rrrr5"), QString()}, // too small for any size
    };
    for (const auto& c : cases) {
        const PictureSizeList list = pictureSizeChoices(c.width, c.height);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(list.preselected, c.preselected);
        // With no choices there are no ends to compare.
        if (c.first == 0) {
            EXPECT_TRUE(list.choices.empty());
            continue;
        }
        // Has to stop the test, since front() and back() on an empty list are undefined.
        ASSERT_FALSE(list.choices.empty());
        EXPECT_EQ(list.choices.front().percent, c.first);
        EXPECT_EQ(list.choices.back().percent, c.last);
        EXPECT_EQ(list.choices.back().caption, c.lastCaption);
    }
    const PictureSizeList vga = pictureSizeChoices(640, 480);
    // Searched by percentage, because the position depends on how many small sizes the pixel limit
    // drops.
    const auto half = std::find_if(vga.choices.begin(), vga.choices.end(), [](const auto& c) { return c.percent == 50; });
    ASSERT_NE(half, vga.choices.end());
    EXPECT_EQ(half->caption, QStringLiteral("320x240 (50%)"));
    EXPECT_EQ(half->key, QStringLiteral("rrrr50"));
}

TEST(PictureSizes, ShrinkingNeverEnlargesAndTheBaseNameDropsTheExtension)
{
    // The factor is the limit divided by the longer side: 800 / 1600 = 0.5.
    EXPECT_DOUBLE_EQ(pictureShrinkFactor(1600, 1200, 800), 0.5);
    EXPECT_DOUBLE_EQ(pictureShrinkFactor(1200, 1600, 800), 0.5) << "the longer side counts";
    // 800 / 600 would be above 1, so the factor stops at 1.
    EXPECT_DOUBLE_EQ(pictureShrinkFactor(600, 400, 800), 1);
    // Used as a real limit, 0 would shrink the picture to nothing.
    EXPECT_DOUBLE_EQ(pictureShrinkFactor(600, 400, 0), 1) << "a damaged setting keeps the size";
    EXPECT_EQ(pictureBaseName(QStringLiteral("C:\\pics\\cat.png")), QStringLiteral("cat"));
    // The result is that of cutting four characters: "cat.png" gives "cat", but "dog.jpeg" keeps
    // its dot. When nothing is left, as with ".png", the name becomes "image".
    EXPECT_EQ(pictureBaseName(QStringLiteral("/home/ann/dog.jpeg")), QStringLiteral("dog."));
    EXPECT_EQ(pictureBaseName(QStringLiteral("/tmp/.png")), QStringLiteral("image"));
    // The name is "c", the base name and ".jpg", so cat.png becomes ccat.jpg.
    EXPECT_EQ(elsJpegTempPath(QStringLiteral("/x/cat.png")), suGetTempFolder() + QStringLiteral("ccat.jpg"));
}

// Shows a record with one image field and stores pictures in it, directly or through the picture
// menu. The result is then read from three places: the field's value (source path and file id),
// the bytes held by the database, and the picture on the form. Answers to dialogs and menus have
// to be queued before the call that opens them.
class ImageElements : public ShowFixture {
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        form->show();
        tool = addTool({{nameField, QStringLiteral("Plane")}});
        show(tool);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QString()); // messages show and are answered
        // Taken last, so that log rows written during the setup don't count as the test's own.
        logRowsBefore = logWindowRows().size();
    }

    // A picture file of that size and colour made in the test folder.
    static QString pictureFile(const QString& name, QSize size, QColor colour = QColor(200, 40, 40))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = tempPath(name);
        // Qt picks the format from the extension, so a test chooses the file type by the name it
        // passes.
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // Read from the record being edited, so a change is visible before it is committed.
    QString value() const { return qeGetData(record, pictureField); }
    // The path the stored file was taken from. It tells whether the original was used or a resized
    // or converted copy from the temporary folder.
    QString addedFrom() const { return ParGet(value(), QStringLiteral("file_addedfrom")); }
    int32_t fileId() const { return ParGetNum(value(), QStringLiteral("file_id")); }
    // The picture the database holds for the element.
    QImage stored() const
    {
        const QString copy = tempPath(QStringLiteral("stored.out"));
        // Without this, a failed export could leave the picture of an earlier call to be read as
        // the new one.
        QFile::remove(copy);
        EXPECT_TRUE(engine::ffInFile(fileId(), copy));
        // Loaded from the bytes, so the format is recognised by content; the name ends in .out and
        // says nothing about it.
        return QImage::fromData(neReadFileBytes(copy));
    }
    const QImage& shownPicture() { return as<ImageElement>(pictureField).Picture(); }
    MainForm& main() { return *MainForm::loaded(); }

    // As the tests use them: resize "0" asks with the size list, "1" keeps the size and "2"
    // shrinks to the longest side. For jpeg, "0" converts a PNG and asks about a bitmap, "1"
    // leaves the type alone and "2" converts without asking.
    void rules(const char* resize, const char* jpeg, const char* longest = "")
    {
        setParam(pictureField, "imresize", QString::fromLatin1(resize));
        setParam(pictureField, "imjpeg", QString::fromLatin1(jpeg));
        setParam(pictureField, "imresizeto", QString::fromLatin1(longest));
    }

    // Chooses the menu item (its caption) in the picture menu opened at the element.
    void menu(const QString& caption)
    {
        // Queued first, because the menu opens inside the next call. An empty caption closes it
        // without a choice.
        driver::answerNextPopup(caption);
        elsImageMenuAction(0, form, record, QStringLiteral("image"));
    }
    // Menu texts may hold an & that marks the access key; it is taken out before the caption is
    // matched.
    static QString item(int16_t group, int16_t index) { return txGetText(group, index).remove(u'&'); }

    QStringList newLogLines() const
    {
        QStringList lines;
        // Starts at the row count noted in SetUp, so older rows are skipped.
        for (qsizetype i = logRowsBefore; i < logWindowRows().size(); ++i)
            lines << logWindowRows()[i].text;
        return lines;
    }

    // Answers the size list with the row of the key, or cancels it.
    static void answerSizeList(const QString& key, QStringList* offered = nullptr)
    {
        // The handler runs after this function has returned, so the key and the pointer are
        // captured by value. The list behind the pointer has to live until the dialog has been
        // answered.
        driver::answerNextModal([key, offered](QWidget* w) {
            auto* picker = qobject_cast<SelectFieldForm*>(w);
            ASSERT_NE(picker, nullptr);
            // Read before anything is clicked, so this is the row the dialog itself selected.
            if (offered)
                *offered << iconListCurrentKey(*picker->lv2);
            if (key.isEmpty()) {
                picker->CancelButt->click();
                return;
            }
            // Rows count from 1. If no row has the key, the selection stays and OK takes the
            // preselected size.
            for (int row = 1; picker->lv2->rowExists(row); ++row)
                if (picker->lv2->rowKey(row) == key)
                    picker->lv2->setCurrentRow(row);
            picker->OkButt->click();
        });
    }

    // Id of the record shown on the form. It is a record's id and not that of a stored file.
    int32_t tool = 0;
    qsizetype logRowsBefore = 0;
};

TEST_F(ImageElements, AFileLoadedThroughTheMenuIsStoredAndShown)
{
    rules("1", "1");
    const QString path = pictureFile(QStringLiteral("plane.bmp"), {120, 90});
    answerFileDialog(path);
    menu(item(180, 1));

    ASSERT_TRUE(neIsFileValue(value()));
    EXPECT_EQ(addedFrom(), path) << "kept as it is: no resizing, no conversion";
    EXPECT_EQ(stored().size(), QSize(120, 90));
    EXPECT_EQ(shownPicture().size(), QSize(120, 90)) << "the new picture shows at once";
    // The record is marked as changed by -1, although nothing has been committed yet.
    EXPECT_EQ(record.Changed, -1);

    // Noted before the second picture replaces it. Since no commit lies between the two, no saved
    // record refers to this file.
    const int32_t unsaved = fileId();
    answerFileDialog(pictureFile(QStringLiteral("kite.bmp"), {80, 60}));
    menu(item(180, 1));
    EXPECT_NE(fileId(), unsaved) << "a new picture gets a stored file of its own";
    EXPECT_FALSE(neIsFileElement(unsaved)) << "a picture this edit made and replaced goes at once";

    ASSERT_TRUE(neCommitRecord(record, false, false));
    // From here the file belongs to a saved record, so replacing the picture has to leave it until
    // the next commit.
    const int32_t saved = fileId();
    answerFileDialog(pictureFile(QStringLiteral("glider.bmp"), {60, 40}));
    menu(item(180, 1));
    EXPECT_TRUE(neIsFileElement(saved)) << "the saved picture stays for an abandoned edit";
    EXPECT_EQ(stored().size(), QSize(60, 40));
    ASSERT_TRUE(neCommitRecord(record, false, false));
    EXPECT_FALSE(neIsFileElement(saved)) << "and goes when the record is saved without it";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ImageElements, TheFixedSizeRuleShrinksAndAResizedBitmapIsStoredFromTheTemporaryFolder)
{
    rules("2", "1", "800");
    // The factor is 800 / 1600 = 0.5, which gives 800 x 600. The shrunk copy keeps its name, so
    // the stored path is big.bmp in the temporary folder.
    elsStoreImage(0, form, record, pictureFile(QStringLiteral("big.bmp"), {1600, 1200}), QString());
    EXPECT_EQ(stored().size(), QSize(800, 600));
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("big.bmp"));

    elsStoreImage(0, form, record, pictureFile(QStringLiteral("small.bmp"), {600, 400}), QString());
    EXPECT_EQ(stored().size(), QSize(600, 400)) << "never enlarged";
    // With a factor of 1 no copy is made, and the path is still that of the original file.
    EXPECT_EQ(addedFrom(), tempPath(QStringLiteral("small.bmp")));
}

TEST_F(ImageElements, APictureForAnImageTheFormDoesNotHaveIsNotStored)
{
    // Tool has one image; the second one's picture (a scan finishing after the record's form
    // changed) goes nowhere, and in particular not into the first one's field.
    elsStoreImage(1, form, record, pictureFile(QStringLiteral("scan.bmp"), {50, 50}), QString());
    // Repeated in the mode without questions, which must not fall back to the first image either.
    elsStoreImage(1, form, record, pictureFile(QStringLiteral("scan.bmp"), {50, 50}), QStringLiteral("no_questions"));
    EXPECT_EQ(value(), QString());
}

TEST_F(ImageElements, JpegConversionFollowsTheFileTypeAndTheElementsRule)
{
    rules("1", "0");
    // A PNG is converted without a question.
    elsStoreImage(0, form, record, pictureFile(QStringLiteral("logo.png"), {50, 50}), QString());
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("clogo.jpg"));
    // The name would say JPEG in any case; this asks the reader what the content is.
    EXPECT_EQ(QImageReader(addedFrom()).format(), "jpeg");

    // A JPEG is never asked about.
    const QString photo = pictureFile(QStringLiteral("photo.jpg"), {50, 50});
    // No answer is queued here, so a question would show up among the problems checked at the end.
    elsStoreImage(0, form, record, photo, QString());
    EXPECT_EQ(addedFrom(), photo);

    // Anything else is asked about: No keeps the file, Yes converts it.
    QString question;
    answerMessage(&question, QMessageBox::No);
    const QString bitmap = pictureFile(QStringLiteral("scan.bmp"), {50, 50});
    elsStoreImage(0, form, record, bitmap, QString());
    // Comparing the text makes sure that the answered dialog was the conversion question and not
    // some other message.
    EXPECT_EQ(question, txGetText(154, 4));
    EXPECT_EQ(addedFrom(), bitmap);
    // The same bitmap again, so the answer is the one thing that differs.
    answerMessage(&question, QMessageBox::Yes);
    elsStoreImage(0, form, record, bitmap, QString());
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("cscan.jpg"));

    rules("1", "2"); // always: no question, and .jpeg is no JPEG by its name
    elsStoreImage(0, form, record, pictureFile(QStringLiteral("pic.jpeg"), {50, 50}), QString());
    // The base name of pic.jpeg is "pic." with its dot, so "c" + "pic." + ".jpg" gives the two
    // dots.
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("cpic..jpg"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ImageElements, TheSizeListOffersSizesAndACancelStoresNothing)
{
    rules("0", "1");
    const QString photo = pictureFile(QStringLiteral("wide.jpg"), {1600, 1200});
    QStringList preselected;
    // An empty key cancels the list, but the preselected row is noted first: 20 % of 1600 is 320,
    // between 200 and 400.
    answerSizeList(QString(), &preselected);
    elsStoreImage(0, form, record, photo, QString());
    EXPECT_EQ(preselected, QStringList{QStringLiteral("rrrr20")});
    EXPECT_TRUE(value().isEmpty()) << "cancelled";

    answerSizeList(QStringLiteral("rrrr50"));
    elsStoreImage(0, form, record, photo, QString());
    // Half of 1600 x 1200. Unlike a resized bitmap, which keeps its name, the JPEG goes through
    // the "c" name.
    EXPECT_EQ(stored().size(), QSize(800, 600));
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("cwide.jpg")) << "a resized JPEG stays a JPEG";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ImageElements, PasteCopyConvertSaveAndDeleteThroughThePictureMenu)
{
    rules("1", "1");
    QImage clip(70, 30, QImage::Format_RGB32);
    clip.fill(QColor(20, 120, 220));
    ui::Clipboard::SetData(clip);
    menu(item(181, 2));
    // A pasted picture has no file of its own, so it is written to the temporary folder first and
    // stored from there.
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("clip.bmp"));
    // The exact colour can be compared because a bitmap loses nothing.
    EXPECT_EQ(stored().pixelColor(3, 3), QColor(20, 120, 220));

    // Emptied first; otherwise the picture put there by the test would pass for the copied one.
    ui::Clipboard::Clear();
    menu(item(181, 3)); // copy
    EXPECT_EQ(ui::Clipboard::GetData().size(), QSize(70, 30));

    // The rule "1" converts nothing by itself, so the JPEG comes from the menu item.
    menu(item(180, 4)); // to JPEG
    // The id after the conversion, which is the file the commit below saves and the deletion later
    // has to remove.
    const int32_t id = fileId();
    ASSERT_TRUE(neCommitRecord(record, false, false));
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("cclip.jpg"));
    // Opens the menu and closes it again, which leaves the items in the state they were given for
    // this picture.
    driver::answerNextPopup(QString());
    elsImageMenuAction(0, form, record, QStringLiteral("image"));
    EXPECT_FALSE(main().mnuPicJPG->Enabled()) << "already a JPEG";
    EXPECT_TRUE(main().mnuPicDelete->Enabled());

    const QString copy = tempPath(QStringLiteral("copy.jpg"));
    answerFileDialog(copy);
    menu(item(180, 3)); // save a copy
    EXPECT_EQ(QImage(copy).size(), QSize(70, 30));

    menu(item(181, 0)); // delete
    EXPECT_TRUE(value().isEmpty());
    // Deleting empties the field at once, but the file had been committed, so it waits for the
    // next commit.
    EXPECT_TRUE(neIsFileElement(id)) << "an abandoned edit would keep its picture";
    ASSERT_TRUE(neCommitRecord(record, false, false));
    EXPECT_FALSE(neIsFileElement(id)) << "the stored file goes when the record is saved without it";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ImageElements, ACopyThatCannotBeWrittenIsTold)
{
    rules("1", "1");
    QImage clip(20, 10, QImage::Format_RGB32);
    clip.fill(Qt::red);
    ui::Clipboard::SetData(clip);
    menu(item(181, 2));
    // Without a picture the save item would be disabled and the rest would test nothing.
    ASSERT_NE(fileId(), 0);
    // The folder doesn't exist, so writing the file fails after the dialog was answered normally.
    const QString copy = tempPath(QStringLiteral("no such folder/copy.bmp"));
    answerFileDialog(copy);
    QString told;
    answerMessage(&told);
    menu(item(180, 3)); // save a copy
    // The message names the path as the platform writes it, with backslashes on Windows.
    EXPECT_EQ(told, glFillPlaceholder(txGetText(523, 0), QDir::toNativeSeparators(copy)));
    EXPECT_EQ(driver::takeProblems(), QStringList());
}

TEST_F(ImageElements, AReadOnlyElementOffersOnlySavingShowingAndCopying)
{
    // Stored while the element can still be edited, so that saving, copying and showing have a
    // picture to work on.
    elsStoreImage(0, form, record, pictureFile(QStringLiteral("a.jpg"), {40, 40}), QString());
    setParam(pictureField, "edit_i", QStringLiteral("1"));
    // With a picture on the clipboard, a missing paste item is due to the read-only setting and
    // not to an empty clipboard.
    ui::Clipboard::SetData(QImage(5, 5, QImage::Format_RGB32));
    driver::answerNextPopup(QString());
    elsImageMenuAction(0, form, record, QStringLiteral("mouse"));
    MainForm& m = main();
    // A read-only element hides the items that change it; the editable one below keeps them
    // visible and disables those that don't apply.
    for (ui::Menu* hidden : {m.mnuPicChange, m.mnuPicClip, m.mnuPicScan, m.mnuPicJPG, m.mnuPicDelete})
        EXPECT_FALSE(hidden->Visible()) << hidden->Caption().toStdString();
    for (ui::Menu* shown : {m.mnuPicEdit, m.mnuPicClipTo, m.mnuPicFullsize})
        EXPECT_TRUE(shown->Visible() && shown->Enabled()) << shown->Caption().toStdString();

    setParam(pictureField, "edit_i", QStringLiteral("0"));
    // Now the opposite case: editable, but with neither a picture in the field nor one on the
    // clipboard.
    EXPECT_TRUE(qeSetData(record, pictureField, QString(), true, QString()));
    ui::Clipboard::Clear();
    driver::answerNextPopup(QString());
    elsImageMenuAction(0, form, record, QStringLiteral("mouse"));
    EXPECT_TRUE(m.mnuPicChange->Visible() && m.mnuPicChange->Enabled());
    EXPECT_FALSE(m.mnuPicClip->Enabled()) << "nothing to paste";
    for (ui::Menu* needsPicture : {m.mnuPicJPG, m.mnuPicEdit, m.mnuPicClipTo, m.mnuPicFullsize, m.mnuPicDelete})
        EXPECT_FALSE(needsPicture->Enabled()) << needsPicture->Caption().toStdString();
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ImageElements, EventsOpenTheMenuUnlessTheElementsOwnEventIsOn)
{
    // One answer is queued for each event; an event that opened no menu would leave its answer
    // unused.
    driver::answerNextPopup(QString());
    elsImageMouseUp(0, form, record, 2, 0, 10, 10);
    driver::answerNextPopup(QString());
    elsImageKeyPress(0, form, record, 13);
    driver::answerNextPopup(QString());
    elsImageDblClick(0, form, record);
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "each opened the picture menu once";

    // No answers are queued from here on, so a menu that still opened would be reported as a
    // problem.
    setParam(pictureField, "onevent_use3", QStringLiteral("1"));
    setParam(pictureField, "onevent_use2", QStringLiteral("1"));
    elsImageDblClick(0, form, record);
    elsImageMouseUp(0, form, record, 2, 0, 10, 10);
    elsImageKeyPress(0, form, record, 65);
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no menu: the element's events ran instead";
}

TEST_F(ImageElements, BadFilesAreRefusedAndChangeNothing)
{
    rules("1", "1");
    const QString text = tempPath(QStringLiteral("notes.bmp"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name promises a bitmap but the content is plain text, so the refusal has to come from
    // reading the file.
    file.write("no picture here");
    file.close();

    QString message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Answered by hand because the icon is checked along with the text. Capturing by reference
    // works here, since the box opens inside the call below while both variables still exist.
    driver::answerNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        message = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    elsStoreImage(0, form, record, text, QString());
    EXPECT_EQ(message, txGetText(1011, 0));
    EXPECT_EQ(icon, QMessageBox::Critical);

    // The same file without questions: the refusal goes to the log and no box opens.
    elsStoreImage(0, form, record, text, QStringLiteral("no_questions"));
    const QString missing = tempPath(QStringLiteral("gone.png"));
    elsStoreImage(0, form, record, missing, QStringLiteral("no_questions"));
    // The .invalid domain is reserved and never resolves, so the download fails without depending
    // on a real server.
    elsStoreFileValue(0, form, record, QStringLiteral("http://example.invalid/picture"), 0, true);
    // Exactly three lines, in the order of the calls. The first refusal was told in a box and left
    // no line.
    EXPECT_EQ(newLogLines(),
        QStringList({QStringLiteral("Can't change image field - file '") + text + QStringLiteral("' does not contain image."),
            QStringLiteral("Can't change image/file field - file '") + missing + QStringLiteral("' can not be opened"),
            QStringLiteral("Can't change image/file field - file 'http://example.invalid/picture' can not be opened")}));
    EXPECT_TRUE(value().isEmpty());

    // The picture itself is good, so the unknown mode is the one reason for storing nothing.
    elsStoreImage(0, form, record, pictureFile(QStringLiteral("ok.bmp"), {20, 20}), QStringLiteral("later"));
    EXPECT_TRUE(value().isEmpty()) << "an unknown mode does nothing";
}

TEST_F(ImageElements, AWebAddressIsDownloadedToTheTemporaryFolderAndStored)
{
    // A small web server on this machine answering every request with a PNG.
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor(10, 160, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    QTcpServer server;
    // No port is given, so the system picks a free one, and the address below asks the server
    // which it was.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, png] {
        QTcpSocket* socket = server.nextPendingConnection();
        // The reply goes out at the first data received, without parsing the request. The picture
        // is captured by value, so each connection has its own copy of the bytes.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, png] {
            socket->readAll();
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                + QByteArray::number(png.size()) + "\r\n\r\n" + png);
            socket->disconnectFromHost();
        });
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/pics/leaf.png").arg(server.serverPort());
    // The server runs in this same thread, so it can answer only while the download lets events be
    // processed.
    elsStoreFileValue(0, form, record, address, 0, true);
    // The name in the address isn't kept: leaf.png is downloaded as web.png.
    EXPECT_EQ(addedFrom(), suGetTempFolder() + QStringLiteral("web.png"));
    EXPECT_EQ(stored().size(), QSize(32, 24));
    EXPECT_EQ(shownPicture().pixelColor(2, 2), QColor(10, 160, 90));
}

TEST_F(ImageElements, AValueNamingNoStoredFileIsNeverWrittenOverOrDeleted)
{
    // A damaged value that names the record itself, not a stored file.
    const QString damaged = neMakeFileValue(QStringLiteral("/old/pic.bmp"), tool);
    // The value's file id is the id of the record on the form. Taking it at its word would
    // overwrite or delete that record in place of a picture.
    ASSERT_TRUE(qeSetData(record, pictureField, damaged, true, QString()));
    elsStoreImage(0, form, record, pictureFile(QStringLiteral("new.jpg"), {30, 30}), QString());
    EXPECT_NE(fileId(), tool) << "stored as a new file";
    EXPECT_TRUE(neIsFileElement(fileId()));
    EXPECT_EQ(stored().size(), QSize(30, 30));

    // Set again, because storing the picture has replaced the damaged value with a good one.
    ASSERT_TRUE(qeSetData(record, pictureField, damaged, true, QString()));
    elsDeleteImage(0, form, record);
    EXPECT_TRUE(value().isEmpty());
    RecordData again;
    // Loaded afresh from the database into an empty record, since the copy being edited would look
    // intact even if the stored one were gone.
    EXPECT_TRUE(neLoadQeRec(tool, again, false, true)) << "the record the value named is still there";
}

TEST_F(ImageElements, ScreenshotOfAFormWithAPicture)
{
    rules("1", "1");
    QImage picture(144, 96, QImage::Format_RGB32);
    picture.fill(QColor(235, 240, 250));
    QPainter painter(&picture);
    painter.setBrush(QColor(40, 110, 190));
    painter.drawEllipse(QRect(20, 12, 100, 70));
    // Painting has to be finished before the picture is saved.
    painter.end();
    const QString path = tempPath(QStringLiteral("shot.bmp"));
    ASSERT_TRUE(picture.save(path));
    as<ImageElement>(pictureField).setStretch(true); // as an element sized to its box ("imsize" 1) is set up
    elsStoreImage(0, form, record, path, QString());
    form->BackPic->show();
    form->BackPic->raise();
    // Both areas are sized in twips, and the inner one is smaller, so the canvas shows around the
    // form in the screenshot.
    form->BackPic->Move(0, 0, 10200, 7200);
    form->Host->MainPic->show();
    form->Host->MainPic->Move(0, 0, 9600, 6600);
    driver::screenshot(form->BackPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/image-element.png"));
    // Stretching affects the display alone: the element still holds the picture in its own size.
    EXPECT_EQ(shownPicture().size(), QSize(144, 96));
}

} // namespace
