// Files made from a database file take its permissions: new ones exactly, existing ones only
// ever lose permissions, and the writers that replace a file keep what was set.
#include "EngineFixture.h"

#include "platform/engine/FileModes.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace korva::engine::testing {
namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : mode_t(07777);
}

void makeFile(const QString& path, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Runs with a umask that would let others read, as many desktops have.
struct FileModesTest : EngineTest {
    void SetUp() override
    {
        EngineTest::SetUp();
        m_umask = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(m_umask);
        EngineTest::TearDown();
    }
    mode_t m_umask = 0;
};

TEST_F(FileModesTest, ANewFileGetsTheModelsModeAndAnExistingOneOnlyLosesPermissions)
{
    struct Case {
        mode_t model;
        int existing; // -1: no file yet
        mode_t expected;
    };
    const Case cases[] = {
        { 0600, -1, 0600 },
        { 0660, -1, 0660 }, // the umask takes nothing away from the model's bits
        { 0600, 0644, 0600 },
        { 0640, 0666, 0640 },
        { 0644, 0600, 0600 }, // never widened
    };
    const QString model = korva::testing::tempPath(QStringLiteral("model.korva"));
    makeFile(model, 0600);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("model %1, existing %2").arg(c.model, 0, 8).arg(c.existing, 0, 8).toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(model).constData(), c.model), 0);
        const QString target = korva::testing::tempPath(QStringLiteral("export.csv"));
        QFile::remove(target);
        if (c.existing >= 0)
            makeFile(target, mode_t(c.existing));
        EXPECT_EQ(prepareFileLike(target, model), QString());
        EXPECT_EQ(modeOf(target), c.expected);
    }
    EXPECT_FALSE(prepareFileLike(korva::testing::tempPath(QStringLiteral("no/folder/x.csv")), model).isEmpty());
    EXPECT_FALSE(prepareFileLike(korva::testing::tempPath(QStringLiteral("y.csv")), model + QStringLiteral(".gone")).isEmpty());
}

// A writer that replaces the prepared file through a temporary one keeps its mode.
TEST_F(FileModesTest, ASaveFileKeepsThePreparedMode)
{
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QString target = korva::testing::tempPath(QStringLiteral("out.txt"));
    ASSERT_EQ(prepareFileLike(target, path), QString());
    QSaveFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(modeOf(target), mode_t(0600));
}

// A stored file saved out, also over an existing file readable to all, is owner-only like the
// database.
TEST_F(FileModesTest, AStoredFileSavedOutTakesTheDatabasesMode)
{
    const QString source = korva::testing::tempPath(QStringLiteral("source.bin"));
    makeFile(source, 0644);
    int32_t id = 0;
    ffOutFile(id, source);
    ASSERT_GT(id, 0) << lastError().toStdString();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QString fresh = korva::testing::tempPath(QStringLiteral("fresh.bin"));
    const QString existing = korva::testing::tempPath(QStringLiteral("existing.bin"));
    makeFile(existing, 0644);
    for (const QString& target : { fresh, existing }) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(ffInFile(id, target)) << lastError().toStdString();
        EXPECT_EQ(modeOf(target), mode_t(0600));
    }
}

} // namespace
} // namespace korva::engine::testing
