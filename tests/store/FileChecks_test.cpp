// Checks of files and folders before opening, and reading whole text files.
#include "OpenFixture.h"

#include "store/FileChecks.h"

#include <QDir>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korva::testing {
namespace {

using FileChecks = OpenFixture;

// For the life of the guard the calling thread is held to the files' modes even when it runs as
// root (as CI does): the capabilities that override them leave its effective set. Dropping
// capabilities needs no privilege; they come back from the permitted set.
class FileModesBindRoot {
public:
    // Reads the thread's current sets into m_saved, then applies a copy that lacks the two bits.
    // m_saved stays untouched, so the destructor can put back exactly what was there.
    FileModesBindRoot()
    {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32, so their bits lie in the first of the two
        // words. Only the effective set is cut; the permitted set must stay whole, or the
        // destructor could not raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, reduced);
    }
    ~FileModesBindRoot() { syscall(SYS_capset, &m_header, m_saved); }
    // A copy would run the destructor a second time and restore the capabilities while the other
    // guard is still meant to hold.
    FileModesBindRoot(const FileModesBindRoot&) = delete;
    FileModesBindRoot& operator=(const FileModesBindRoot&) = delete;

private:
    // Version 3 of the interface passes 64 capability bits as two 32-bit structures, hence the
    // arrays of two. The pid 0 means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

TEST_F(FileChecks, FilesAndFoldersAreToldApart)
{
    const QString file = tempPath(QStringLiteral("a.txt"));
    writeFile(file, "x");
    const QString folder = tempPath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(neFileExists(file));
    EXPECT_FALSE(neFileExists(folder));
    EXPECT_FALSE(neFileExists(QString()));
    EXPECT_FALSE(neFileExists(tempPath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(neFolderExists(folder));
    EXPECT_FALSE(neFolderExists(file));
    EXPECT_FALSE(neFolderExists(QString()));
}

TEST_F(FileChecks, AMissingOrLockedFileIsReportedWithItsPath)
{
    const QString missing = tempPath(QStringLiteral("gone.korva"));
    messages.expect();
    EXPECT_FALSE(neCheckFile(missing, false, true, true));
    EXPECT_EQ(messages.shown, QStringList{glFillPlaceholder(txGetText(509, 0), missing)});
    EXPECT_FALSE(neCheckFile(missing, true, true, true)) << "quiet: no message";

    const QString file = tempPath(QStringLiteral("kept.korva"));
    writeFile(file, "content");
    EXPECT_TRUE(neCheckFile(file, false, true, true));
    EXPECT_TRUE(neCheckFile(file, false, false, false));
    EXPECT_EQ(fileBytes(file), QByteArray("content")) << "the write check leaves the content";

    // The mode is changed before the guard starts, and the guard then lives to the end of the
    // test, so both checks below run under it.
    ASSERT_TRUE(QFile(file).setPermissions(QFileDevice::ReadOwner));
    const FileModesBindRoot readOnlyEvenForRoot;
    // The list still holds the message about the missing file, which would spoil the count of 1
    // below.
    messages.shown.clear();
    messages.expect();
    EXPECT_FALSE(neCheckFile(file, false, true, true));
    ASSERT_EQ(messages.shown.size(), 1);
    // Only the beginning is compared, so the message may go on after the path.
    EXPECT_TRUE(messages.shown[0].startsWith(glFillPlaceholder(txGetText(509, 1), file)));
    EXPECT_TRUE(neCheckFile(file, false, true, false)) << "reading alone is allowed";
}

TEST_F(FileChecks, TextFilesAreReadAsLinesJoinedWithCrLf)
{
    // Line ends of either kind become CR LF, and a final one is dropped: "one\ntwo\n" gives
    // "one\r\ntwo". An empty line inside the text is kept.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"lf lines", "one\ntwo\n", "one\r\ntwo"},
        {"crlf lines", "one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree"},
        {"empty line inside", "a\n\nb", "a\r\n\r\nb"},
        {"empty file", "", ""},
        {"utf-8", "gr\xc3\xbc\xc3\x9f", "gr\xc3\xbc\xc3\x9f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempPath(QStringLiteral("t.txt"));
        writeFile(path, c.bytes);
        EXPECT_EQ(neReadTextFile(path), QString::fromUtf8(c.text));
    }
    // A missing file reads as an empty text, the same answer as for an empty file.
    EXPECT_EQ(neReadTextFile(tempPath(QStringLiteral("none.txt"))), QString());
}

} // namespace
} // namespace korva::testing
