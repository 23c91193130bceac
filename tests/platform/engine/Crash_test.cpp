/*
 * Kills a separate writer process at varying moments and checks what it leaves in the file. The
 * test creates the elements at generation 0 and closes the file. Each round then lets the writer
 * commit at least once, kills it, and compares the file with the last generation printed. The file
 * is closed again before the next writer opens it.
 */
#include "CrashElement.h"
#include "EngineFixture.h"
#include "support/Patience.h"

#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <random>
#include <thread>

namespace korva::engine::testing {
namespace {

QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    // A sound database answers with the single row "ok". If the open or the prepare fails, no row
    // comes and the empty answer fails the comparison.
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    QString answer;
    while (sqlite3_step(s) == SQLITE_ROW)
        answer += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return answer;
}

TEST_F(EngineTest, AWriterKilledAtRandomLeavesEveryElementWhollyOldOrWhollyNew)
{
    for (int32_t index = 1; index <= crashElementCount; ++index)
        ASSERT_EQ(createElement(crashElement(0, index)), index);
    ffClose();

    std::mt19937 random(20240611);
    int32_t committed = 0, highestSeen = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(QStringLiteral(KORVA_CRASH_WRITER), {path});
        ASSERT_TRUE(writer.waitForStarted(korva::testing::eventWaitMs));
        ASSERT_TRUE(writer.waitForReadyRead(korva::testing::eventWaitMs)) << "the writer commits at least once";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        writer.kill(); // SIGKILL: no cleanup runs
        ASSERT_TRUE(writer.waitForFinished(korva::testing::eventWaitMs));
        const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
        // Generations are printed in rising order, so the last line that is not empty holds the
        // newest reported commit.
        for (const QByteArray& line : lines)
            if (!line.trimmed().isEmpty())
                committed = line.toInt();

        ASSERT_EQ(integrityCheck(path), QStringLiteral("ok"));
        int32_t a = 0, b = 0, status = 0;
        ffOpen(path, a, b, status);
        EXPECT_EQ(status, OpenStatus::NotClosed);
        int32_t generation = -2;
        for (int32_t index = 1; index <= crashElementCount; ++index) {
            const int32_t g = crashGeneration(readElement(index), index);
            ASSERT_GE(g, 0) << "element " << index << " is torn";
            if (generation == -2)
                generation = g;
            ASSERT_EQ(g, generation) << "a batch is kept whole or not at all";
        }
        EXPECT_GE(generation, committed) << "every reported commit survives";
        // One more than reported is allowed, as the kill may fall after a commit but before its
        // line is printed.
        EXPECT_LE(generation, committed + 1);
        int32_t n = 0;
        ffProGetElN(n);
        EXPECT_GE(n - 1, highestSeen);
        highestSeen = n - 1;
        // The count is one past the highest id: after generation 2 the highest is 40 + 6 = 46 and
        // n is 47.
        EXPECT_EQ(highestSeen, crashElementCount + 3 * generation) << "three new ids per kept batch";
        ffClose();
    }
    EXPECT_GT(committed, 24);
}

} // namespace
} // namespace korva::engine::testing
