// The Record menu's attachments and links of the main window's record: attaching a file,
// opening it through the desktop, removing it in the attachment manager and saving, adding and
// deleting links, and opening a linked record.
#include "RelationsFixture.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "dialogs/RecordEditor.h"
#include "forms/LinkedRecordOpen.h"
#include "forms/MainRecord.h"
#include "forms/RecordCommands.h"
#include "records/AttachmentManagerForm.h"
#include "records/SelectRootForm.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/DesktopCatcher.h"
#include "support/DialogAnswers.h"

#include <QFile>
#include <QTemporaryDir>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Runs the record commands as a user would, with the dialogs answered by the test. Because the
// dialogs are modal, each answer is queued before the command that opens its dialog. The commands
// change the current record in memory, where attachments() and links() read the result; the
// attachment test also saves and loads the record again to see what reached the database. The
// temporary directory supplies source files and is removed together with the fixture object.
class RecordCommands : public korva::testing::RelationsFixture {
protected:
    void TearDown() override
    {
        // A test may install an editor callback that refers to its own local variables, so the
        // callback has to go before anything else can call it. A replay left running would
        // likewise answer the dialogs of a later test.
        setRecordEditorWindow(nullptr);
        stopAnswerReplay();
        RelationsFixture::TearDown();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, as QFile closes in its destructor, so the
        // caller finds the bytes on disk.
        file.write(bytes);
        return path;
    }
    // Attachments and links are kept in the record under negative field ids, -10 and -20, beside
    // the form's own fields.
    static QString attachments() { return qeGetData(gDatabase.curRecord, -10); }
    static QString links() { return qeGetData(gDatabase.curRecord, -20); }

    QTemporaryDir files;
};

TEST_F(RecordCommands, AnAttachedFileOpensThroughTheDesktopAndGoesWhenDeletedAndSaved)
{
    const QString path = writeFile(QStringLiteral("plan.txt"), QByteArrayLiteral("the plan"));
    korva::testing::answerFileDialog(path);
    elsAddFilesToRecord(form, gDatabase.curRecord);
    ASSERT_EQ(attachmentCount(attachments()), 1);
    EXPECT_EQ(ParGet(attachments(), QStringLiteral("file0addedfrom")), path);
    // The id is noted now because the list will be empty after the deletion, and the last check
    // still has to ask about this stored file.
    const int32_t stored = ParGetNum(attachments(), QStringLiteral("file0id"));
    EXPECT_GT(elementKind(stored), 0);
    ASSERT_TRUE(frSaveMainRecord(false, true));

    korva::testing::DesktopCatcher desktop;
    elsOpenAttachment(gDatabase.curRecord, 0);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString copy = desktop.opened[0].toLocalFile();
    EXPECT_NE(copy, path) << "a copy is opened, not the source";
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/plan.txt")));
    QFile opened(copy);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArrayLiteral("the plan"));
    elsOpenAttachment(gDatabase.curRecord, 5); // no such attachment: nothing opens
    EXPECT_EQ(desktop.opened.size(), 1);

    // The manager deletes it from the record's list; saving the record lets the stored file go.
    driver::answerNextModal([](QWidget* window) {
        auto* manager = qobject_cast<AttForm*>(window);
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->DelButt->isVisible());
        manager->AttList2->selectAll();
        // Static, so that the address handed to answerMessage() stays valid after this handler has
        // ended.
        static QString question;
        // Messages are normally silenced in the tests; they are switched on here so that the
        // delete question really appears, and silenced again straight after it.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        korva::testing::answerMessage(&question, QMessageBox::Yes);
        manager->DelButt_Click();
        silenceMessages();
        EXPECT_EQ(question, txGetText(1111, 1));
        // Leaving through CancelButt does not bring the attachment back: the count is 0 after the
        // manager closes.
        driver::click(manager->CancelButt);
    });
    elsShowAttachmentManager(form, gDatabase.curRecord);
    EXPECT_EQ(attachmentCount(attachments()), 0);
    ASSERT_TRUE(frSaveMainRecord(false, true));
    RecordData saved;
    ASSERT_TRUE(neLoadQeRec(kitId, saved, true, true));
    EXPECT_EQ(attachmentCount(qeGetData(saved, -10)), 0);
    EXPECT_LE(elementKind(stored), 0) << "the stored file is gone";
}

TEST_F(RecordCommands, ACancelledFileDialogAttachesNothing)
{
    // An empty path plays the user who cancels the file dialog.
    korva::testing::answerFileDialog(QString());
    elsAddFilesToRecord(form, gDatabase.curRecord);
    EXPECT_EQ(attachmentCount(attachments()), 0);
}

TEST_F(RecordCommands, LinksAreAddedOnceAndDeletedThroughTheCheckList)
{
    const auto pick = [](int32_t id) {
        // The id is captured by value because the handler runs later, when pick() has already
        // returned. One call serves one dialog, so pick() is repeated before each command.
        driver::answerNextModal([id](QWidget* window) {
            auto* picker = qobject_cast<SelectRootForm*>(window);
            ASSERT_NE(picker, nullptr);
            grid::Grid& list = *picker->RecordList;
            const int idColumn = list.columnNumber(QStringLiteral("-1"));
            // Rows count from 1 and the loop ends at the first row that does not exist. The record
            // is found by the cell in the id column, not by its position in the list.
            for (int row = 1; list.rowExists(row); ++row)
                if (list.cellValue(row, idColumn).toInt() == id)
                    list.setCurrentRow(row);
            driver::click(picker->OkButt);
        });
    };
    frSetRoot(partsFolder, bolt, false);
    ASSERT_EQ(gDatabase.curRecord.Id, bolt);
    pick(nut);
    elsAddRecordLink(form, gDatabase.curRecord);
    EXPECT_EQ(links(), QString::number(nut));
    pick(nut);
    elsAddRecordLink(form, gDatabase.curRecord);
    EXPECT_EQ(links(), QString::number(nut)) << "a record is linked once";
    pick(washer);
    elsAddRecordLink(form, gDatabase.curRecord);
    EXPECT_EQ(links(), QStringLiteral("%1 %2").arg(nut).arg(washer));

    // A list that names a record twice keeps it once when confirmed as it is.
    EXPECT_TRUE(qeSetData(gDatabase.curRecord, -20, QStringLiteral("%1 %2 %1").arg(nut).arg(washer), true, QString()));
    const auto key = [](int32_t id) -> QString { return QStringLiteral("rrrr") + QString::number(id); };
    // The check list's answers: every link kept, Washer only, none.
    QList<RecordedAnswer> answers;
    // One answer is used up by each of the three delete calls below, in this order. The first
    // names nut twice, just as the stored list does, and the result still holds it once.
    for (const QString& kept : {QStringList{key(nut), key(washer), key(nut)}.join(QStringLiteral("\r\n")),
             key(washer), QStringLiteral("")})
        answers.append(RecordedAnswer{QStringLiteral("list"), QStringLiteral("links"), kept});
    startAnswerReplay(answers);
    elsDeleteRecordLinks(form, gDatabase.curRecord);
    EXPECT_EQ(links(), QStringLiteral("%1 %2").arg(nut).arg(washer));
    elsDeleteRecordLinks(form, gDatabase.curRecord);
    EXPECT_EQ(links(), QString::number(washer));
    elsDeleteRecordLinks(form, gDatabase.curRecord);
    EXPECT_EQ(links(), QString()) << "every link unchecked";
}

TEST_F(RecordCommands, ALinkOpensItsRecordAndAMissingOneIsReported)
{
    std::vector<int32_t> shown;
    setRecordEditorWindow([&](const std::vector<int32_t>& ids, int32_t count, int32_t) {
        // Copies the first count ids; the vector handed over may be longer than that.
        shown.assign(ids.begin(), ids.begin() + count);
    });
    elsOpenLinkedRecord(QString::number(nut));
    EXPECT_EQ(shown, std::vector<int32_t>{nut});

    shown.clear();
    // The four links are an id with no record, a negative number, a number above the 32-bit limit
    // of 2147483647, and text that is no number. They end in the same message, and the editor is
    // not called.
    for (const char* link : {"987654", "-5", "99999999999", "x"}) {
        SCOPED_TRACE(link);
        elsOpenLinkedRecord(QString::fromLatin1(link));
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1180, 2)});
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(RecordCommands, TheOnSelectActionRunsOncePerChangeOfTheShownRecord)
{
    QStringList runs;
    // The action must be on the form before frSetRoot(), whose showing of bolt is the first run.
    // Showing bolt again adds none, then nut and bolt add one each: four calls, three runs.
    ParSet(formAt(part).Params, QStringLiteral("onsel"), notingAction(runs));
    ParSet(formAt(part).Params, QStringLiteral("onsel_use"), QStringLiteral("1"));
    frSetRoot(partsFolder, bolt, false);
    ASSERT_TRUE(frSetRecord(bolt, false, false, false));
    ASSERT_TRUE(frSetRecord(nut, false, false, false));
    ASSERT_TRUE(frSetRecord(bolt, false, false, false));
    EXPECT_EQ(runs, (QStringList{QString::number(bolt), QString::number(nut), QString::number(bolt)}));
}

} // namespace
