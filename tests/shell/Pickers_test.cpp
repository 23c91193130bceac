// The launchers of the folder and record pickers: what they hand the picker, what they answer,
// how a cancel shows, recorded answers, the remembered folder, and a caller that picks a folder.
#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/SessionState.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/RecordPicker.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "records/SelectRootForm.h"
#include "store/Database.h"
#include "store/FolderRecordList.h"
#include "store/SelectedRecordMoves.h"
#include "support/InputBoxAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "support/RecordGridRows.h"
#include "support/RecordPickerAnswers.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerPicker;
using testing::cancel;
using testing::chooseFolder;
using testing::chooseRecords;
using testing::params;

// Builds the key under which the folder tree holds a node, so folder 12 is found as root12.
QString folderKey(int32_t id) { return QStringLiteral("root") + QString::number(id); }

// Inside namespace korva the name testing means korva::testing, not the namespace of Google Test.
// The base fixture supplies the folders and records the tests refer to, such as stock, tools and
// items.
class Pickers : public testing::PickerFixture {
protected:
    // Problems noted by the driver while a picker was open would otherwise pass unnoticed, so they
    // are checked after each test, before the base fixture takes its data down.
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::PickerFixture::TearDown();
    }
};

TEST_F(Pickers, AFolderPickerAnswersTheChosenFolderAndRecordsIt)
{
    startAnswerRecording();
    QString caption;
    // The callback is set up before the launcher is called and runs while suPickFolder has its
    // window open. It captures locals by reference, so they must live until the launcher returns.
    answerPicker([&](SelectRootForm& picker) {
        caption = picker.Caption();
        // The picker must open with the default folder already selected.
        EXPECT_EQ(picker.RootList->SelectedItem(), picker.RootList->Node(folderKey(stock)));
        chooseFolder(picker, tools);
    });
    bool acceptAny = false;
    EXPECT_EQ(suPickFolder(stock, QString(), acceptAny, false, false, QString()), tools);
    // An empty caption argument makes the picker use text 1070.
    EXPECT_EQ(caption, txGetText(1070, 0));
    // The tag is how a caller tells a cancel from a deliberate choice of the default folder, since
    // both return the same number.
    EXPECT_EQ(gPickerCancelTag, QStringLiteral("0"));

    answerPicker(cancel);
    EXPECT_EQ(suPickFolder(stock, QStringLiteral("Move to"), acceptAny, false, false, QString()), stock)
        << "a cancelled picker answers the default";
    EXPECT_EQ(gPickerCancelTag, QStringLiteral("1"));

    const QList<RecordedAnswer> recorded = stopAnswerRecording();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].kind, QStringLiteral("root"));
    // A recorded answer is a four-letter prefix and the folder number: sele for a choice, canc for
    // a cancel, which carries the default.
    EXPECT_EQ(recorded[0].answer, QStringLiteral("sele") + QString::number(tools));
    EXPECT_EQ(recorded[1].prompt, QStringLiteral("Move to"));
    EXPECT_EQ(recorded[1].answer, QStringLiteral("canc") + QString::number(stock));
}

TEST_F(Pickers, TheMainFolderIsRefusedUnlessAnyIsAcceptedAndCancelStillEnds)
{
    // Two answers are queued for one call. The first picks the main folder and is refused with
    // message 552, the picker opens again, and the second answer ends it with pages.
    answerPicker([&](SelectRootForm& picker) { chooseFolder(picker, mainFolderId); });
    answerPicker([&](SelectRootForm& picker) { chooseFolder(picker, pages); });
    bool acceptAny = false;
    EXPECT_EQ(suPickFolder(stock, QString(), acceptAny, false, false, QString()), pages);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(552, 0)});

    // With the main folder as the default a cancel answers it; the picker does not come back.
    answerPicker(cancel);
    EXPECT_EQ(suPickFolder(mainFolderId, QString(), acceptAny, false, false, QString()), mainFolderId);
    EXPECT_EQ(gPickerCancelTag, QStringLiteral("1"));
    EXPECT_TRUE(takeMessages().isEmpty());

    acceptAny = true;
    answerPicker([&](SelectRootForm& picker) { chooseFolder(picker, mainFolderId); });
    EXPECT_EQ(suPickFolder(stock, QString(), acceptAny, false, false, QString()), mainFolderId);
}

TEST_F(Pickers, AReplayedAnswerIsTakenWithoutAWindow)
{
    // The number after the prefix is the result, so sele12 gives 12. The replayed cancel returns
    // the recorded stock, not the default tools of the call being replayed.
    startAnswerReplay({{QStringLiteral("root"), QStringLiteral("x"), QStringLiteral("sele12")},
        {QStringLiteral("root"), QStringLiteral("x"), QStringLiteral("canc") + QString::number(stock)}});
    bool acceptAny = false;
    EXPECT_EQ(suPickFolder(tools, QString(), acceptAny, false, false, QString()), 12);
    // A replayed choice leaves the tag empty, where a choice in the window sets it to 0; a cancel
    // sets 1 in both cases.
    EXPECT_EQ(gPickerCancelTag, QString());
    EXPECT_EQ(suPickFolder(tools, QString(), acceptAny, false, false, QString()), stock);
    EXPECT_EQ(gPickerCancelTag, QStringLiteral("1"));
    stopAnswerReplay();
}

TEST_F(Pickers, FolderOrVariableAnswersAFolderAVariableOrTheInputWhenCancelled)
{
    answerPicker([&](SelectRootForm& picker) { chooseFolder(picker, tools); });
    // Folders and variables share one text result: a plain number is a folder, and vari followed
    // by a name is a variable.
    EXPECT_EQ(suPickFolderOrVariable(QString::number(stock)), QString::number(tools));

    // An input that names a variable opens the picker on the variable node, and Return confirms it
    // without asking for the name again.
    answerPicker([&](SelectRootForm& picker) {
        EXPECT_EQ(picker.RootList->SelectedItem(), picker.RootList->Node(SelectRootForm::varNodeKey));
        driver::pressVk(picker.RootList, ui::vk::Return);
    });
    EXPECT_EQ(suPickFolderOrVariable(QStringLiteral("varitarget")), QStringLiteral("varitarget"));

    answerPicker([&](SelectRootForm& picker) {
        QTreeWidgetItem* node = picker.RootList->Node(SelectRootForm::varNodeKey);
        picker.RootList->setSelectedItem(node);
        // The answer must be ready before the signal is emitted, because the double click opens
        // the input box while the signal is being handled.
        korva::testing::answerInputBox(QStringLiteral("amount"));
        Q_EMIT picker.RootList->itemDoubleClicked(node, 0);
    });
    EXPECT_EQ(suPickFolderOrVariable(QString::number(stock)), QStringLiteral("variamount"));

    answerPicker(cancel);
    EXPECT_EQ(suPickFolderOrVariable(QStringLiteral("varitarget")), QStringLiteral("varitarget"));
}

TEST_F(Pickers, RecordsComeBackOneOrSeveralAndACancelGivesNothing)
{
    RecordData context;
    int32_t formFilter = -1;
    int32_t folder = stock;
    QString list;
    answerPicker([&](SelectRootForm& picker) { chooseRecords(picker, {items[0], items[2]}); });
    // Several records come back as their numbers separated by line breaks, with none after the
    // last.
    EXPECT_EQ(suPickRecords(context, formFilter, QString(), folder, false, QString(), list),
        QStringLiteral("%1\r\n%2").arg(items[0]).arg(items[2]));

    answerPicker([&](SelectRootForm& picker) { chooseRecords(picker, {items[1]}); });
    EXPECT_EQ(suPickRecords(context, formFilter, QString(), folder, false, params({{"inputrec_one_only", "1"}}), list),
        QString::number(items[1]));

    // Unlike the folder picker, a cancel here returns empty text, because there is no default
    // record to fall back on.
    answerPicker(cancel);
    EXPECT_EQ(suPickRecords(context, formFilter, QString(), folder, false, params({{"inputrec_one_only", "1"}}), list),
        QString());
    EXPECT_EQ(gPickerCancelTag, QStringLiteral("1"));
}

TEST_F(Pickers, ARecordPickerOpensAtTheGivenRecordWithItsContextAndCaption)
{
    RecordData context;
    context.Id = items[0];
    int32_t formFilter = itemForm;
    // The given folder is tools on purpose: the given record lies in stock, and its own folder
    // must win.
    int32_t folder = tools;
    QString list;
    int32_t recordId = items[2];
    // Starts at a value the depth cannot have here, so a callback that never ran would fail the
    // check.
    int32_t depthInside = -1;
    answerPicker([&](SelectRootForm& picker) {
        EXPECT_EQ(picker.Caption(), QStringLiteral("Lend a tool"));
        EXPECT_EQ(picker.CurRoot, stock) << "the folder of the given record";
        // The context record is not passed to the form directly; the form holds an index into the
        // shared list of picker contexts.
        EXPECT_EQ(gRecordsState.pickerContext[size_t(picker.sRFSelectedRecordI)].Id, items[0]);
        depthInside = gSession.PickRecordDepth;
        cancel(picker);
    });
    EXPECT_EQ(suPickRecord(recordId, context, formFilter, QStringLiteral("Lend a tool"), folder, false, false,
                  QString(), list),
        QString::number(items[2]))
        << "a cancel answers the given record";
    EXPECT_EQ(depthInside, 1);
    // The depth is 1 only while the picker is open and must return to 0 after a cancel too, so it
    // is captured inside the callback.
    EXPECT_EQ(gSession.PickRecordDepth, 0);

    // With no given record and no caption, the caption is built from the name of the record type
    // in the filter.
    recordId = 0;
    QString caption;
    answerPicker([&](SelectRootForm& picker) {
        caption = picker.Caption();
        cancel(picker);
    });
    suPickRecord(recordId, context, formFilter, QString(), folder, false, false, QString(), list);
    EXPECT_EQ(caption, QStringLiteral("Choose a record of the type \"%1\"").arg(formAt(0).Name));
}

TEST_F(Pickers, TheRememberedFolderIsPerSettingsFilterAndDefault)
{
    const QString settings = params({{"inputrec_remember_root", "1"}});
    RecordData context;
    int32_t formFilter = -1;
    QString list;
    int32_t recordId = 0;
    int32_t folder = stock;
    // The picker is moved to tools and then cancelled: the folder is remembered on closing,
    // whatever the answer.
    answerPicker([&](SelectRootForm& picker) {
        picker.SelectRootNode(picker.RootList->Node(folderKey(tools)));
        cancel(picker);
    });
    suPickRecord(recordId, context, formFilter, QString(), folder, false, false, settings, list);

    int32_t shown = 0;
    answerPicker([&](SelectRootForm& picker) {
        shown = picker.CurRoot;
        cancel(picker);
    });
    suPickRecord(recordId, context, formFilter, QString(), folder, false, false, settings, list);
    EXPECT_EQ(shown, tools) << "reopens where it was closed";

    // The settings and the filter stay the same, so the different default folder alone must keep
    // tools from being reopened.
    int32_t otherDefault = pages;
    answerPicker([&](SelectRootForm& picker) {
        shown = picker.CurRoot;
        cancel(picker);
    });
    suPickRecord(recordId, context, formFilter, QString(), otherDefault, false, false, settings, list);
    EXPECT_EQ(shown, pages) << "another default folder has a key of its own";

    // The remembered folder is deleted: the picker opens at the default folder.
    changeFolder(stock, [&](FolderInfo& parent) { parent.SubFolderCount = 0; });
    // Overwriting the start of the folder's data makes it stop being a folder. The parent's
    // subfolder count was set to zero first, so that it no longer claims a child that is gone.
    ASSERT_TRUE(replaceBytes(tools, QByteArray(4, '\0')));
    // Without this the old folder data could still be served from memory and the deletion would
    // not be seen.
    neClearCaches();
    ASSERT_FALSE(neIsFolder(tools));
    answerPicker([&](SelectRootForm& picker) {
        shown = picker.CurRoot;
        cancel(picker);
    });
    // Uses the same settings, filter and default as the first call, so the remembered tools is
    // looked up and has to be rejected.
    suPickRecord(recordId, context, formFilter, QString(), folder, false, false, settings, list);
    EXPECT_EQ(shown, stock);
}

TEST_F(Pickers, MovingRecordsToTheMainFolderAsksForTheTarget)
{
    // The selection is made in the loaded folder, so stock has to be current before the record is
    // selected.
    neLoadRoot(stock, gDatabase.curFolder, false);
    testing::selectRecords({items[0]});
    answerPicker([&](SelectRootForm& picker) { chooseFolder(picker, tools); });
    // The main folder cannot be the target itself, so the move opens the folder picker and uses
    // its answer.
    EXPECT_TRUE(qeMoveSelectedRecords(mainFolderId));
    std::vector<int32_t> ids;
    int32_t count = 0;
    ASSERT_TRUE(folderRecordIds(tools, ids, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ids[0], items[0]);
}

} // namespace
} // namespace korva
