#include "dialogs/FileTests.h"

#include "support/MessageCatcher.h"
#include "support/QStringPrinting.h"
#include "support/TestTexts.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace korva;

TEST(FileTests, ProbingKeepsAnExistingFile)
{
    // A probe that emptied the file would lose it when the write that follows fails.
    const QString path = korva::testing::tempPath(QStringLiteral("kept.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious");
    file.close();

    EXPECT_TRUE(glCanWriteFile(path, false));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("precious"));
}

// Opening a missing file creates it; an output that tried it removes it again unless it kept
// what it wrote.
TEST(FileTests, AMissingFileIsCreatedAndAFailureIsReported)
{
    loadTestTexts();
    const QString created = korva::testing::tempPath(QStringLiteral("new.txt"));
    EXPECT_TRUE(glCanWriteFile(created, true));
    EXPECT_TRUE(QFile::exists(created));
    EXPECT_EQ(QFileInfo(created).size(), 0);

    const QString failed = korva::testing::tempPath(QStringLiteral("failed.txt"));
    const QString written = korva::testing::tempPath(QStringLiteral("written.txt"));
    {
        ProbedFile notKept(failed);
        ProbedFile kept(written);
        EXPECT_TRUE(notKept.writable());
        EXPECT_TRUE(kept.writable());
        kept.keep();
    }
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_TRUE(QFile::exists(written));
    {
        ProbedFile existing(written); // a file that was there before stays
        EXPECT_TRUE(existing.writable());
    }
    EXPECT_TRUE(QFile::exists(written));

    const QString unwritable = korva::testing::tempPath(QStringLiteral("no/such/folder/file.txt"));
    MessageCatcher quiet;
    EXPECT_FALSE(quiet.run([&] { return glCanWriteFile(unwritable, true); }));
    EXPECT_TRUE(quiet.texts.isEmpty());

    MessageCatcher loud;
    EXPECT_FALSE(loud.run([&] { return glCanWriteFile(unwritable, false); }));
    ASSERT_EQ(loud.texts.size(), 1);
    EXPECT_EQ(loud.texts.front(), QStringLiteral("Cannot write the file ") + unwritable + u'.');
    EXPECT_EQ(loud.icons.front(), QMessageBox::Warning);
}
