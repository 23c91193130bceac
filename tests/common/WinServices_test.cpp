#include "common/WinFiles.h"
#include "common/WinServices.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace korva;

TEST(URLEncode, EscapesAndTurnsBlanksIntoPlusWhenAsked)
{
    // Without the plus option, what follows the "?" is left as it stands. With it, blanks there
    // become "+", and a real "+" has to become "%2B" so that the two stay distinguishable.
    const struct {
        const char* in;
        bool plus;
        const char* out;
    } cases[] = {
        {"http://x.org/a b?q=a b+c", false, "http://x.org/a%20b?q=a b+c"},
        {"http://x.org/a b?q=a b+c", true, "http://x.org/a%20b?q=a+b%2Bc"},
        {"100% sure", false, "100%25%20sure"},
        {"a+b", true, "a%2Bb"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const UrlEncodeResult r = URLEncode(QString::fromUtf8(c.in), c.plus);
        EXPECT_EQ(r.error.number, 0);
        EXPECT_EQ(r.text, QString::fromUtf8(c.out));
    }
}

TEST(URLEncode, RefusesTextsOver2048Characters)
{
    // 2048 characters is the last accepted length. Beyond it the text comes back empty, never cut
    // short.
    EXPECT_EQ(URLEncode(QString(2048, 'a'), false).error.number, 0);
    const UrlEncodeResult tooLong = URLEncode(QString(2049, 'a'), false);
    EXPECT_EQ(tooLong.error.number, -2147166464);
    EXPECT_EQ(tooLong.error.source, "URLUtility.URLEncode");
    EXPECT_EQ(tooLong.error.description, "URL parameter too long");
    EXPECT_EQ(tooLong.text, QString());
}

TEST(FlagTexts, OnlyTheStoredTrueValueAndTheExactTextAreTrue)
{
    // The integer form accepts only -1 as true, so passing a bool through it would turn true,
    // which is 1, into "False".
    EXPECT_EQ(winBoolToText(int32_t(-1)), "True");
    EXPECT_EQ(winBoolToText(int32_t(1)), "False");
    EXPECT_EQ(winBoolToText(int32_t(0)), "False");
    EXPECT_EQ(winBoolToText(true), "True");
    EXPECT_EQ(winBoolToText(false), "False");
    EXPECT_TRUE(winTextToBool("True"));
    for (const char* text : {"true", "TRUE", " True", "-1", "1", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(winTextToBool(text));
    }
    EXPECT_EQ(winBoolTo01(-1), 1);
    // Any nonzero value counts; cutting 0.5 to an integer first would give 0.
    EXPECT_EQ(winBoolTo01(0.5), 1);
    EXPECT_EQ(winBoolTo01(0), 0);
}

TEST(FileInfo, SizesAndWindowsFileTimes)
{
    const QString path = korva::testing::tempPath("a.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    // The bytes must reach the file before its time is set, or the write at close would stamp it
    // with the current time.
    file.flush();
    // 2020-02-29 13:14:15 UTC, in 100 ns units since 1601.
    const QDateTime written(QDate(2020, 2, 29), QTime(13, 14, 15), Qt::UTC);
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    const FileSizeTimes info = winGetFileInfo(path);
    EXPECT_EQ(info.Size, 5);
    // 11644473600 seconds from 1601 to 1970 plus 1582982055 up to the written time, times
    // 10,000,000.
    EXPECT_EQ(info.Written, 132274556550000000LL);
    EXPECT_EQ(winFileSize(path), 5);

    FileTimeParts parts;
    // Blanks around the path are ignored, and the parts are in UTC.
    winGetFileTimeParts("  " + path + " ", parts);
    EXPECT_EQ(parts.Year, 2020);
    EXPECT_EQ(parts.Day, 29);
    EXPECT_EQ(parts.Month, 2);
    EXPECT_EQ(parts.Hour, 13);
    EXPECT_EQ(parts.Minute, 14);
    EXPECT_EQ(parts.Second, 15);
}

TEST(FileInfo, MissingAndHugeFilesReportTheUnknownSize)
{
    const QString missing = korva::testing::tempPath("missing.txt");
    const FileSizeTimes none = winGetFileInfo(missing);
    EXPECT_EQ(none.Size, 1900000000);
    EXPECT_EQ(none.Written, 0);
    FileTimeParts parts;
    winGetFileTimeParts(missing, parts);
    // A missing file has time 0, which is the start of the 1601 epoch.
    EXPECT_EQ(parts.Year, 1601);
    EXPECT_EQ(parts.Month, 1);
    EXPECT_EQ(parts.Day, 1);
    EXPECT_EQ(parts.Hour, 0);

    // Sparse files: 3,000,000,000 bytes and 5 GiB take no disk space.
    for (const qint64 size : {3000000000LL, 5LL << 30}) {
        SCOPED_TRACE(size);
        const QString path = korva::testing::tempPath("big.bin");
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(size));
        big.close();
        EXPECT_EQ(winFileSize(path), 1900000000);
    }
}

TEST(SpecialFolders, DocumentsEndsInSlashAndUnknownNumbersGiveNothing)
{
    EXPECT_EQ(winSpecialFolder(5), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/");
    EXPECT_EQ(winSpecialFolder(12345), QString());
}

TEST(SmallServices, ShortPathDirListingCharsetAndErrors)
{
    const QString dir = korva::testing::tempDir();
    EXPECT_EQ(winShortPath(dir), dir);
    EXPECT_EQ(winShortPath(dir + "/nothing"), QString());

    // No match and a missing folder are not errors here; only a folder that cannot be read is.
    EXPECT_TRUE(winDirNoError(dir + "/*.txt"));
    EXPECT_TRUE(winDirNoError(dir + "/no/such/folder/x.txt"));
    const QString locked = dir + "/locked";
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (!QFileInfo(locked).isReadable()) { // root reads everything
        EXPECT_FALSE(winDirNoError(locked + "/x.txt"));
    }
    // Gives the rights back so that the folder can be listed and removed afterwards.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString charset = winAnsiCharsetName();
    EXPECT_TRUE(charset == "ISO-8859-1" || charset == "WINDOWS-1251");

    // The text is built from errno, so it is set directly before the call; 0 means no error and
    // gives an empty text.
    errno = ENOENT;
    EXPECT_TRUE(winLastErrorText().startsWith(QString("Error Number: %1\r\nError Description: ").arg(ENOENT)));
    errno = 0;
    EXPECT_EQ(winLastErrorText(), QString());
}
