#include "common/WholeFile.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

void putFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(korva::testing::writeTestFile(path, bytes));
}

} // namespace

TEST(WholeFile, ReplacesTheFileWhenEveryByteWasWritten)
{
    const QString path = korva::testing::tempPath(QStringLiteral("written.txt"));
    putFile(path, "old");
    QString error = QStringLiteral("untouched");
    EXPECT_TRUE(writeWholeFile(path, "new content", &error));
    EXPECT_EQ(korva::testing::readTestFile(path), QByteArray("new content"));
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

// The disk refusing every write, or taking only part of the bytes: the old file stays and the
// failure is told (a buffered write was answered as written and left an empty file).
TEST(WholeFile, FullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString path = korva::testing::tempPath(QStringLiteral("full.txt"));
    const QByteArray small(8000, 'x');  // below the write buffer of a buffered file
    for (const int64_t limit : {int64_t(0), int64_t(1000)}) {
        SCOPED_TRACE(limit);
        putFile(path, "old");
        QString error;
        {
            const korva::testing::FileSizeLimit fullDisk(limit);
            EXPECT_FALSE(writeWholeFile(path, small, &error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(korva::testing::readTestFile(path), QByteArray("old"));
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QStringLiteral("full.txt")});
    }
}

TEST(WholeFile, AFailedWriteIsNotCommittedLater)
{
    const QString path = korva::testing::tempPath(QStringLiteral("stream.txt"));
    putFile(path, "old");
    WholeFile file(path);
    ASSERT_TRUE(file.open());
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(file.write("abc"));
    }
    EXPECT_FALSE(file.write("more"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(korva::testing::readTestFile(path), QByteArray("old"));
}

TEST(WholeFile, AMissingFolderIsToldAtOpen)
{
    WholeFile file(korva::testing::tempPath(QStringLiteral("no such folder/file.txt")));
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.error().isEmpty());
}
