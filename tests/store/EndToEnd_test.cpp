// A database built from nothing, filled with forms, folders and 1,000 records of every value
// type, closed and opened again holds everything as it was; a user with a password gets in
// through the login window with the right password only.
#include "DatabaseContent.h"
#include "support/DatabaseFixture.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "shell/LoginForm.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FileElements.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/PasswordVerifier.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMessageBox>

#include <map>

using namespace korva;
using namespace korva::testing;
namespace drive = korva::ui::testing;

namespace {

// Both tests create a database file of their own, close it and read it again through reopen, so
// what they check has passed through the file and not just through memory.
class EndToEnd : public DatabaseFixture {
protected:
    EndToEnd()
        : DatabaseFixture(Start::Program)
    {
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One folder to create. A parent must stand before its sub-folders in the plan, because its index
// is looked up in folderIds while that list is still being filled.
struct FolderPlan {
    QString name;
    int32_t parent; // index in the plan, -1 for the first folder of the database
    int32_t records;
};

TEST_F(EndToEnd, EverythingWrittenIsReadBackAfterReopening)
{
    const QString path = createDatabase(QStringLiteral("inventory.korva"));
    const ItemForm item = addItemForm();
    // The old count is the index of the new form: with two forms present it is 2, and the count
    // becomes the 3 expected after reopening.
    const int32_t supplierIndex = gDatabase.head.FormCount++;
    neInitNewForm(supplierIndex);
    formAt(supplierIndex).Name = QStringLiteral("Supplier");

    const QString manual = tempPath(QStringLiteral("manual.bin"));
    QByteArray manualBytes;
    // 70,000 bytes are more than a 16-bit length can count. They run 0, 7, 14 and so on and repeat
    // only after 256 bytes, as 7 and 256 share no factor, so every byte value occurs.
    for (int i = 0; i < 70000; ++i)
        manualBytes += char(i * 7 % 256);
    {
        // The inner block closes the file, which writes out buffered bytes before neFileElementOp
        // reads it.
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(manualBytes);
    }
    int32_t fileElement = 0;
    ASSERT_TRUE(neFileElementOp(1, manual, fileElement, false));

    // Cold store lies in Shelves A and Empty in Shelves B, so nested and empty folders are both
    // covered. The records add up to 300 + 250 + 450 + 0 = 1,000.
    const std::vector<FolderPlan> plan{{QStringLiteral("Shelves A"), -1, 300}, {QStringLiteral("Cold store"), 0, 250},
        {QStringLiteral("Shelves B"), -1, 450}, {QStringLiteral("Empty"), 2, 0}};
    std::vector<int32_t> folderIds;
    std::vector<std::vector<int32_t>> recordIds;
    int32_t numbered = 0;
    for (const FolderPlan& f : plan) {
        folderIds.push_back(addFolder(f.parent < 0 ? 4 : folderIds[size_t(f.parent)], f.name));
        // numbered is the number of the folder's first record and runs on across folders: 0 to
        // 299, 300 to 549, 550 to 999. The expected values derive from it, so the reading loop
        // must count in the same order.
        recordIds.push_back(addRecords(item, folderIds.back(), numbered, f.records, fileElement));
        numbered += f.records;
    }
    ASSERT_EQ(numbered, 1000);
    ASSERT_TRUE(neCloseDb());
    ASSERT_FALSE(engine::isFileOpen());

    ASSERT_TRUE(reopen(path));
    ASSERT_EQ(gDatabase.head.FormCount, 3);
    EXPECT_EQ(formAt(item.formIndex).Name, QStringLiteral("Item"));
    EXPECT_EQ(formAt(supplierIndex).Name, QStringLiteral("Supplier"));
    EXPECT_EQ(formAt(item.formIndex).ElementCount, 12);
    EXPECT_EQ(formAt(item.formIndex).Elements[10].Kind, ElRichText);

    FolderInfo first;
    neLoadRoot(4, first, true);
    ASSERT_EQ(first.SubFolderCount, 2);
    EXPECT_EQ(first.SubFolderIds[0], folderIds[0]);
    EXPECT_EQ(first.SubFolderIds[1], folderIds[2]);
    numbered = 0;
    for (size_t f = 0; f < plan.size(); ++f) {
        SCOPED_TRACE(plan[f].name.toStdString());
        FolderInfo folder;
        neLoadRoot(folderIds[f], folder, true);
        EXPECT_EQ(folder.Name, plan[f].name);
        EXPECT_EQ(folder.ParentId, plan[f].parent < 0 ? 4 : folderIds[size_t(plan[f].parent)]);
        ASSERT_EQ(folder.RecordCount, plan[f].records);
        ASSERT_EQ(std::vector<int32_t>(folder.RecordIds.begin(), folder.RecordIds.begin() + folder.RecordCount),
            recordIds[f]);
        // The ID of the preceding record in the same folder goes into the expected values, so it
        // starts at 0 again for each folder.
        int32_t previous = 0;
        for (int32_t id : recordIds[f]) {
            RecordData record;
            ASSERT_TRUE(neLoadQeRec(id, record, true, true)) << id;
            EXPECT_EQ(record.FormId, item.formId);
            EXPECT_EQ(record.FolderId, folderIds[f]);
            for (const auto& [field, value] : itemValues(item, numbered, fileElement, previous))
                ASSERT_EQ(qeGetData(record, field), value) << "record " << numbered << " field " << field;
            EXPECT_EQ(qeGetData(record, item.check), numbered % 2 ? QStringLiteral("1") : QString());
            previous = id;
            ++numbered;
        }
    }

    const QString extracted = tempPath(QStringLiteral("extracted.bin"));
    ASSERT_TRUE(engine::ffInFile(fileElement, extracted));
    EXPECT_EQ(fileBytes(extracted), manualBytes);
}

// Answers the login window with a user name and password.
void answerLogin(const QString& name, const QString& password)
{
    // Name and password are captured by value because the handler runs when the window opens,
    // after answerLogin has returned. The cast is unchecked, so the next modal window must be the
    // login window.
    drive::answerNextModal([=](QWidget* window) {
        auto* login = static_cast<LoginForm*>(window);
        login->UserCombo->setText(QString());
        drive::type(login->UserCombo, name);
        login->PassText->setText(QString());
        drive::type(login->PassText, password);
        drive::click(login->OkButt);
    });
}

TEST_F(EndToEnd, AUserWithAPasswordGetsInWithTheRightPasswordOnly)
{
    const QString path = createDatabase(QStringLiteral("locked.korva"));
    const QString admin = gDatabase.users[0].Name;
    gDatabase.users[0].Password = userPasswordVerifier(QStringLiteral("Open Sesame"));
    FolderInfo first;
    neLoadRoot(4, first, true);
    first.Name = QStringLiteral("Private");
    EXPECT_TRUE(neSaveRoot(4, first, true));
    ASSERT_TRUE(neCloseDb());
    ASSERT_FALSE(fileBytes(path).contains("Open Sesame"));

    QString wrongMessage;
    // The answers are used in the order they are queued and must all be queued before reopen,
    // which waits on these windows: wrong password, message box, right password.
    answerLogin(admin, QStringLiteral("open sesame!"));
    drive::answerNextModal([&wrongMessage](QWidget* box) {
        wrongMessage = qobject_cast<QMessageBox*>(box)->text();
        drive::clickButton(box, QStringLiteral("OK"));
    });
    // This differs from the password set above only in case and is accepted; the first attempt
    // fails on its added exclamation mark.
    answerLogin(admin, QStringLiteral("OPEN SESAME"));
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(wrongMessage, txGetText(2479, 0));
    EXPECT_EQ(gCurUser, 0);
    FolderInfo folder;
    neLoadRoot(4, folder, true);
    EXPECT_EQ(folder.Name, QStringLiteral("Private"));

    // Cancelling the login makes reopen fail and leaves no engine file open.
    drive::answerNextModal([](QWidget* window) { drive::click(static_cast<LoginForm*>(window)->CancelButt); });
    EXPECT_FALSE(reopen(path));
    EXPECT_NE(gDbClosed, 0);
    EXPECT_FALSE(engine::isFileOpen());
    EXPECT_TRUE(drive::takeProblems().isEmpty());
}

} // namespace
