#include "dialogs/FileTests.h"

#include "support/MessageCatcher.h"
#include "support/QStringPrinting.h"
#include "support/TestTexts.h"

#include <QFile>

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

// The probe left the missing file it made, empty and with the default mode, also when the
// write that followed failed.
TEST(FileTests, AMissingFileIsTriedAndNotLeftAndAFailureIsReported)
{
    loadTestTexts();
    const QString created = korva::testing::tempPath(QStringLiteral("new.txt"));
    EXPECT_TRUE(glCanWriteFile(created, true));
    EXPECT_FALSE(QFile::exists(created));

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
