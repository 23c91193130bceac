// A process saving a database is killed at random points: the file always opens again, with
// the records, their folder and the head all from the same save.
#include "DatabaseContent.h"
#include "support/DatabaseFixture.h"

#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "support/Patience.h"

#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace korva;
using namespace korva::testing;
namespace drive = korva::ui::testing;

namespace {

class KillSave : public DatabaseFixture {
protected:
    KillSave()
        : DatabaseFixture(Start::Program)
    {
    }
};

// The last save the writer reported among the lines it has written so far.
int lastReportedSave(QProcess& writer, int last)
{
    while (writer.canReadLine()) {
        const QByteArray line = writer.readLine().trimmed();
        if (line.startsWith("saved "))
            last = line.mid(6).toInt();
    }
    return last;
}

// Reads the writer's lines until it has committed at least that many saves.
int waitForSaves(QProcess& writer, int saves)
{
    int last = 0;
    while (last < saves && writer.state() == QProcess::Running) {
        if (!writer.canReadLine() && !writer.waitForReadyRead(eventWaitMs))
            break;
        last = lastReportedSave(writer, last);
    }
    return last;
}

TEST_F(KillSave, AKilledSaveLeavesEveryRecordBeforeOrAfterIt)
{
    const QString path = createDatabase(QStringLiteral("killed.korva"));
    const ItemForm item = addItemForm();
    const int32_t folderId = addFolder(4, QStringLiteral("Busy"));
    const std::vector<int32_t> ids = addRecords(item, folderId, 0, 300, 0);
    ASSERT_TRUE(neCloseDb());

    QRandomGenerator random(20240517);
    int committed = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QStringLiteral(KORVA_SAVE_WRITER),
            {path, QString::number(folderId), QString::number(item.text)});
        ASSERT_TRUE(writer.waitForStarted(eventWaitMs));
        // Killed after a random number of whole saves, at a random moment of the next one.
        const int seen = waitForSaves(writer, committed + 1 + int(random.bounded(3)));
        ASSERT_GT(seen, committed) << writer.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(20000));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(eventWaitMs));
        // Saves it reported are whole; the one it was in may or may not have been committed.
        const int reported = lastReportedSave(writer, seen);

        QString warning;
        drive::answerNextModal([&warning](QWidget* box) {
            warning = qobject_cast<QMessageBox*>(box)->text();
            drive::clickButton(box, QStringLiteral("OK"));
        });
        ASSERT_TRUE(reopen(path));
        EXPECT_TRUE(warning.contains(QStringLiteral("not closed"))) << warning.toStdString();
        const int generation = int(ParGetNum(gDbHead.Params, QStringLiteral("generation")));
        EXPECT_GE(generation, reported);
        EXPECT_LE(generation, reported + 1);
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        EXPECT_EQ(ParGetNum(folder.Params, QStringLiteral("generation")), generation);
        ASSERT_EQ(folder.RecordCount, int32_t(ids.size()));
        for (int32_t id : ids) {
            RecordData record;
            ASSERT_TRUE(neLoadQeRec(id, record, true, true));
            ASSERT_EQ(qeGetData(record, item.text), QStringLiteral("generation %1").arg(generation)) << id;
        }
        committed = generation;
        ASSERT_TRUE(neCloseDb());
    }
}

} // namespace
