// A script of many record commands (add a record, give it a title, move it) keeps the database
// consistent: run whole, and killed part-way in a child process, after which the file opens
// with every record wholly before or after each of its steps; a stored script of ten thousand
// additions killed while it runs as well.
#include "RecordCommandsFixture.h"

#include "actions/StoredScript.h"
#include "platform/engine/Engine.h"
#include "store/DatabaseClose.h"
#include "store/RecordElement.h"
#include "store/RecordMoves.h"
#include "store/RecordSetData.h"
#include "support/DialogAnswers.h"
#include "support/Patience.h"

#include <QSet>

#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace korva;
using namespace korva::testing;

namespace {

// The next progress mark of the child, or 0 when none came within the wait or the pipe closed.
char nextMark(int fd)
{
    pollfd waiting{fd, POLLIN, 0};
    char mark = 0;
    if (poll(&waiting, 1, eventWaitMs) != 1 || read(fd, &mark, 1) != 1)
        return 0;
    return mark;
}

class RecordScript : public RecordCommandsFixture {
protected:
    // One pass: a record added in A, given a title, moved to B. False when a step failed.
    bool pass(int n)
    {
        const int32_t made = run(QStringLiteral("addrec"),
            {QString::number(recordForm), QString::number(folderA), {}, QStringLiteral("nop")}).toInt();
        if (made <= 0)
            return false;
        RecordData record;
        if (!neLoadQeRec(made, record, false, true)
            || !qeSetData(record, titleField, QStringLiteral("item %1").arg(n), false, QString())
            || !neCommitRecord(record, false, false))
            return false;
        return run(QStringLiteral("moverec"), {QString::number(folderB), QStringLiteral("01")}, record)
            == QStringLiteral("1");
    }

    // Every record element of the file is listed once, in the folder it names; a record in B
    // has its title and remembers A. Answers the number of records in B.
    int checkConsistent()
    {
        const std::vector<int32_t> inA = listedIds(folderA);
        const std::vector<int32_t> inB = listedIds(folderB);
        QSet<int32_t> listed;
        for (const auto& [folderId, ids] : {std::pair{folderA, inA}, std::pair{folderB, inB}}) {
            for (int32_t id : ids) {
                EXPECT_FALSE(listed.contains(id)) << id << " is listed twice";
                listed.insert(id);
                const RecordData record = stored(id);
                EXPECT_EQ(record.FolderId, folderId) << id;
                if (folderId == folderB) {
                    EXPECT_TRUE(qeGetData(record, titleField).startsWith(QStringLiteral("item "))) << id;
                    EXPECT_EQ(qeGetData(record, fieldPreviousFolder), QString::number(folderA)) << id;
                }
            }
        }
        int32_t end = 0;
        engine::ffProGetElN(end);
        for (int32_t id = 1; id < end; ++id) {
            if (elementKind(id) == recordTag) {
                EXPECT_TRUE(listed.contains(id)) << id << " is stored but listed in no folder";
            }
        }
        return int(inB.size());
    }
};

TEST_F(RecordScript, ManyRecordCommandsLeaveTheDatabaseConsistent)
{
    for (int n = 0; n < 40; ++n)
        ASSERT_TRUE(pass(n)) << n;
    EXPECT_TRUE(listedIds(folderA).empty());
    EXPECT_EQ(checkConsistent(), 40);
    EXPECT_TRUE(scriptErrors().isEmpty());
}

TEST_F(RecordScript, AKillPartWayLeavesEveryRecordBeforeOrAfterItsStep)
{
    ASSERT_TRUE(neCloseDb());
    std::mt19937 random(20261217);
    int passesSeen = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            bool ok = reopen(path);
            for (int n = 0; ok && n < 100000; ++n) {
                ok = pass(n);
                const char mark = ok ? '+' : '!';
                ok = ok && write(progress[1], &mark, 1) == 1;
            }
            _exit(ok ? 0 : 1);
        }
        close(progress[1]);
        // Some passes complete, then the child dies at a random point of a later one.
        int reported = 0;
        while (reported < 3 && nextMark(progress[0]) == '+')
            ++reported;
        usleep(useconds_t(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_EQ(reported, 3) << "the child completes passes";
        EXPECT_TRUE(WIFSIGNALED(status));
        for (char mark = nextMark(progress[0]); mark != 0; mark = nextMark(progress[0]))
            reported += mark == '+';
        close(progress[0]);

        QString warning;
        answerMessage(&warning); // the file was not closed
        ASSERT_TRUE(reopen(path));
        EXPECT_FALSE(warning.isEmpty());
        const int inB = checkConsistent();
        EXPECT_GE(inB, passesSeen + reported) << "every completed pass is kept";
        EXPECT_LE(inB, passesSeen + reported + 1);
        passesSeen = inB;
        ASSERT_TRUE(neCloseDb());
    }
}

} // namespace

// One stored script of 10,000 "addrec" commands in a cycle, killed while it runs: every record
// the file holds is listed once in the folder it names.
TEST_F(RecordScript, AKilledScriptOfTenThousandAdditionsLeavesEveryRecordListed)
{
    constexpr int additions = 10000;
    const auto line = [](const QString& code, const QStringList& p) {
        ActionLine action;
        action.Code = code;
        for (int i = 0; i < p.size(); ++i)
            action.P[size_t(i)] = p[i];
        return pvBuildActionLine(action);
    };
    using namespace ScriptLineKind;
    const std::vector<ScriptLine> lines{
        {CycleBegin, line(QStringLiteral("for_int"), {QStringLiteral("i"), QStringLiteral("1"), QString::number(additions)}), {}},
        {Action, line(QStringLiteral("addrec"), {QString::number(recordForm), QString::number(folderA), {}, QStringLiteral("nop")}), {}},
        {CycleEnd, {}, {}},
    };
    const QString script = line(QStringLiteral("script"), {pvBuildScript(int32_t(lines.size()), lines)});
    ASSERT_TRUE(neCloseDb());
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(started[0]);
        if (reopen(path)) {
            const char mark = '+';
            if (write(started[1], &mark, 1) != 1)
                _exit(1);
            VarStore vars;
            RecordData none;
            pvRunActionLine(script, none, nullptr, vars, false, false);
        }
        _exit(0);
    }
    close(started[1]);
    // The kill comes while the script runs, however long the child took to open the file.
    const char opened = nextMark(started[0]);
    close(started[0]);
    if (opened == '+')
        usleep(300000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(opened, '+') << "the child opened the file";

    QString warning;
    answerMessage(&warning); // the file was not closed when the kill came
    ASSERT_TRUE(reopen(path));
    EXPECT_FALSE(warning.isEmpty());
    checkConsistent();
    const size_t added = listedIds(folderA).size();
    EXPECT_LE(added, size_t(additions));
    RecordProperty("added before the kill", int(added));
}
