// Defragmenting the open database without the window: progress through the engine's callback,
// a smaller file with every record as it was, the file as it was kept aside, and a stop.
#include "MaintenanceFixture.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "dbprops/DatabaseOptimize.h"
#include "platform/engine/Engine.h"
#include "store/BackupCopy.h"
#include "store/EngineStream.h"
#include "store/HeadLists.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <vector>

namespace korva {
namespace {

// Counts the engine's progress calls; asks to stop from the call numbered stopAt (0: never).
class CountingDisplay final : public OptimizeDisplay {
public:
    explicit CountingDisplay(int stopAt = 0)
        : m_stopAt(stopAt)
    {
    }
    void showProgress(int32_t, const QString&) const override { }
    std::optional<int32_t> stopControl() const override
    {
        ++calls;
        return m_stopAt > 0 && calls >= m_stopAt ? 1 : 0;
    }
    mutable int calls = 0;

private:
    int m_stopAt;
};

class Defragmenting : public testing::MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        for (int i = 0; i < 30; ++i) {
            const QString value = QStringLiteral("item %1 ").arg(i).repeated(20);
            records[addListedRecordOfForm(stock, formId, { { 1, value } })] = value;
        }
        // Many elements written and deleted again leave free space in the file.
        std::vector<int32_t> written;
        for (int i = 0; i < 5000; ++i)
            written.push_back(storeBytes(QByteArray(2000, char('a' + i % 26))));
        for (int32_t id : written)
            f2DeleteEl(id);
        takeMessages();
    }

    QStringList keptFiles() const
    {
        QStringList kept = QDir(QFileInfo(path).absolutePath()).entryList({ QFileInfo(path).fileName() + QStringLiteral("-*") });
        // The engine's own journal beside the open file is not a copy.
        kept.removeAll(QFileInfo(path).fileName() + QStringLiteral("-journal"));
        return kept;
    }

    void expectRecordsIntact()
    {
        for (const auto& [id, value] : records) {
            RecordData record;
            ASSERT_TRUE(neLoadQeRec(id, record, true, true)) << id;
            EXPECT_EQ(qeGetData(record, 1), value) << id;
            EXPECT_EQ(record.FolderId, stock);
        }
    }

    std::map<int32_t, QString> records;
};

TEST_F(Defragmenting, TheFileGetsSmallerWithEveryRecordIntact)
{
    const double before = frDbFileSize();
    CountingDisplay display;
    EXPECT_EQ(optimizeDatabase(true, &display), OptimizeOutcome::Optimized);
    EXPECT_GE(display.calls, 3) << "a report for each step of ids and one at the end";
    EXPECT_LT(frDbFileSize(), before * 0.5);
    EXPECT_TRUE(takeMessages().isEmpty()) << "the completion message is skipped";
    expectRecordsIntact();
    const QStringList kept = keptFiles();
    ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
    EXPECT_TRUE(kept[0].contains(QStringLiteral("-before_opt")));
    EXPECT_GE(QFileInfo(QFileInfo(path).absolutePath() + u'/' + kept[0]).size(), int64_t(before * 0.5));

    // A second run keeps its own copy: the first one's is not replaced.
    EXPECT_EQ(optimizeDatabase(false, nullptr), OptimizeOutcome::Optimized);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(432, 0) });
    EXPECT_EQ(keptFiles().size(), 2);
    expectRecordsIntact();
}

TEST_F(Defragmenting, AStopMidRunChangesNothing)
{
    const double before = frDbFileSize();
    CountingDisplay display(1);
    QList<bool> busy;
    EXPECT_EQ(optimizeDatabase(true, &display, [&](bool on) { busy << on; }), OptimizeOutcome::Stopped);
    EXPECT_EQ(display.calls, 1);
    EXPECT_EQ(busy, (QList<bool> { true, false }));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(431, 2) }) << "failures speak even when completion does not";
    EXPECT_EQ(frDbFileSize(), before);
    EXPECT_TRUE(keptFiles().isEmpty()) << keptFiles().join(u' ').toStdString();
    EXPECT_TRUE(engine::isFileOpen());
    expectRecordsIntact();
}

TEST_F(Defragmenting, TheKeptNameAvoidsAnExistingCopy)
{
    const QString stem = path + QStringLiteral("-before_opt");
    for (int i = 0; i < 10000; ++i)
        if (i != 4321) {
            QFile taken(stem + QString::number(i));
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        }
    EXPECT_EQ(keptBeforeOptimizeName(path), stem + QStringLiteral("4321"));
}

} // namespace
} // namespace korva
