// Reading web pages (directly and in the hidden browser), downloading files, and stripping tags,
// against a web server of the test's own on the loopback address.
#include "net/HttpGet.h"
#include "net/WebFileDownload.h"
#include "net/WebPageGet.h"
#include "store/StripTags.h"
#include "support/LocalHttpServer.h"

#include "TestHelpers.h"
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::fileBytes;
using korva::testing::logHas;
using korva::testing::HttpAnswer;
using korva::testing::LocalHttpServer;

namespace {

// Cuts the wait for an answer to 2 seconds, so that tests of servers that never answer end soon.
// The wait is a program-wide setting that outlives the fixture, so TearDown has to set it back.
// Each test gets a server of its own with no answers from the test before.
struct WebFixture : ::testing::Test {
    void SetUp() override { setHttpWaitSeconds(2); }
    void TearDown() override { setHttpWaitSeconds(23); }
    LocalHttpServer server;
};

} // namespace

TEST(StripTags, DropsWhatIsBetweenBracketsAndKeepsTheOuterBlanks)
{
    // The results fit a text padded with a blank at each end and cut at every bracket, with each
    // second piece dropped. The stray ">" gives " a ", " b ", "i", "c", "/i" and " ", of which the
    // first, third and fifth stay. A text without brackets gets no blanks.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>bold</b> text", " bold text "},
        {"no brackets here", "no brackets here"},
        {"", ""},
        // A stray ">" shifts the pairing: from there on the insides remain.
        {"a > b <i>c</i>", " a i/i"},
        {"<p>one</p><p>two</p>", " onetwo "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ieStripTags(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST_F(WebFixture, ADirectReadGivesThePageInItsCharacterSet)
{
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it.
    server.answer("/latin", {"200 OK", "text/html; charset=iso-8859-1", "<p>Gr\xfc\xdf" "e</p>"});
    // Byte 0x80 is the euro sign in windows-1252 but a control character in ISO-8859-1, so the
    // expected sign proves that the meta tag was obeyed.
    server.answer("/meta", {"200 OK", "text/html", "<meta charset=\"windows-1252\"><p>\x80 5</p>"});
    // With no character set named anywhere, the bytes c3 a9 must be read as UTF-8 to give one "é".
    server.answer("/plain", {"200 OK", "text/html", "<p>\xc3\xa9t\xc3\xa9</p>"});
    // The second argument picks the way: 0 reads directly, 1 goes through the hidden browser.
    EXPECT_EQ(ieWebPageGet(server.url("/latin"), 0, QStringLiteral("ignored=1")), QStringLiteral("<p>Grüße</p>"));
    EXPECT_EQ(ieWebPageGet(server.url("/meta"), 0, {}), QStringLiteral("<meta charset=\"windows-1252\"><p>€ 5</p>"));
    EXPECT_EQ(ieWebPageGet(server.url("/plain"), 0, {}), QStringLiteral("<p>été</p>"));
    // The form data belongs to the browser way: the direct read is a plain GET.
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[0].method, "GET");
    EXPECT_TRUE(server.requests[0].body.isEmpty());
}

TEST_F(WebFixture, FailedReadsAnswerEmptyAndSayWhyInTheLog)
{
    server.answer("/never", {.never = true});
    // A web address must not lead to a local file by a redirect either, just as the two direct
    // file addresses below are refused in both ways of reading.
    server.answer("/tofile", {"302 Found", "text/html", "", "Location: file:///etc/hostname\r\n"});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ieWebPageGet(server.url("/never"), 0, {}), "");
    EXPECT_LT(clock.elapsed(), 10000); // the wait (2 s here) ends it, not the server
    EXPECT_EQ(ieWebPageGet(server.url("/missing"), 0, {}), "");
    EXPECT_EQ(ieWebPageGet(server.url("/tofile"), 0, {}), "");
    EXPECT_EQ(ieWebPageGet(QStringLiteral("file:///etc/hostname"), 0, {}), "");
    EXPECT_EQ(ieWebPageGet(QStringLiteral("file:///etc/hostname"), 1, {}), "");
    // Each of the five failed reads must leave exactly one row. The count runs over the whole log
    // window, so a further failing read in this test changes the expected number.
    int lines = 0;
    for (const LogRow& row : logWindowRows())
        lines += row.kind == QLatin1String("error") && row.text.startsWith(QLatin1String("Web page not read"));
    EXPECT_EQ(lines, 5);
}

TEST_F(WebFixture, MoreBytesThanTheLimitFailTheFetch)
{
    server.answer("/big", {"200 OK", "text/plain", QByteArray(5000, 'x')});
    const HttpGetResult small = httpGet(QUrl(server.url("/big")), 4000);
    EXPECT_FALSE(small.ok);
    EXPECT_TRUE(small.error.contains(QLatin1String("4000")));
    // The limit itself is still allowed: 5000 bytes pass a limit of 5000, while a limit of 4000
    // fails and is named in the error.
    const HttpGetResult enough = httpGet(QUrl(server.url("/big")), 5000);
    EXPECT_TRUE(enough.ok);
    EXPECT_EQ(enough.body.size(), 5000);
}

TEST_F(WebFixture, ADownloadReplacesTheFileOnlyWhenBytesCame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    // The line-end bytes inside the content would be altered by a text mode write on some
    // platforms, so comparing them checks a binary copy. The length 14 is eight signature bytes
    // and the six of "-bytes".
    server.answer("/picture", {"200 OK", "image/png", QByteArray("\x89PNG\r\n\x1a\n-bytes", 14)});
    server.answer("/empty", {"200 OK", "image/png", ""});
    server.answer("/picture2", {"200 OK", "image/png", "other bytes"});
    ASSERT_TRUE(ieDownloadWebFile(server.url("/picture"), path));
    EXPECT_EQ(fileBytes(path), QByteArray("\x89PNG\r\n\x1a\n-bytes", 14));

    // An empty body counts as a failure even with status 200, and the earlier picture has to
    // survive both cases.
    const struct {
        const char* address;
    } failing[] = {{"/empty"}, {"/missing"}};
    for (const auto& c : failing) {
        SCOPED_TRACE(c.address);
        EXPECT_FALSE(ieDownloadWebFile(server.url(c.address), path));
        EXPECT_EQ(fileBytes(path), QByteArray("\x89PNG\r\n\x1a\n-bytes", 14));
    }
    EXPECT_FALSE(ieDownloadWebFile(QStringLiteral("file:///etc/hostname"), path));

    // Never into the open database's file.
    const QString pathBefore = gDatabase.head.FilePath;
    const int16_t closedBefore = gDbClosed;
    // Makes the picture pass for the file of an open database. The address /picture2 has a good
    // answer, so only this path can be the cause of the refusal. Both globals are put back before
    // the checks go on, since later tests share them.
    gDatabase.head.FilePath = path;
    gDbClosed = 0;
    EXPECT_FALSE(ieDownloadWebFile(server.url("/picture2"), path));
    gDatabase.head.FilePath = pathBefore;
    gDbClosed = closedBefore;
    EXPECT_EQ(fileBytes(path), QByteArray("\x89PNG\r\n\x1a\n-bytes", 14));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("Can not load file from URL: ") + server.url("/empty")));
    // No temporary or half-written file may stay beside the picture after the failures.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("picture.png")});
}

TEST_F(WebFixture, TheBrowserPostsFormDataAndWaitsForTheWholePage)
{
    server.answer("/form", {.echo = true});
    // The page's own load ends only after its frame, which comes late.
    server.answer("/framed", {"200 OK", "text/html",
                                 "<body><p id='x'>waiting</p><iframe src='/slowframe' "
                                 "onload=\"document.getElementById('x').textContent='framed'\"></iframe></body>"});
    server.answer("/slowframe", {"200 OK", "text/html", "<p>inner</p>", "", 800});

    const QString posted = ieWebPageGet(server.url("/form"), 1, QStringLiteral("a=1&b=two"));
    // The echo comes back as page markup, so the "&" of the form data reads "&amp;" here, while
    // the request body below has it bare.
    EXPECT_EQ(posted.trimmed(), QStringLiteral("POST a=1&amp;b=two"));
    ASSERT_FALSE(server.requests.isEmpty());
    const korva::testing::HttpRequestSeen post = server.requests.first();
    EXPECT_EQ(post.method, "POST");
    // Two line ends follow the form data in the body that is sent.
    EXPECT_EQ(post.body, "a=1&b=two\r\n\r\n");
    EXPECT_TRUE(post.headers.toLower().contains("content-type: application/x-www-form-urlencoded"));

    // Emptied so that first() below is the request of the next read, which has no form data and
    // must therefore be a GET without a content type.
    server.requests.clear();
    EXPECT_EQ(ieWebPageGet(server.url("/form"), 1, {}).trimmed(), QStringLiteral("GET"));
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_FALSE(server.requests.first().headers.toLower().contains("content-type"));

    const QString framed = ieWebPageGet(server.url("/framed"), 1, {});
    // Only the frame's onload handler writes "framed"; a page taken too early would still say
    // "waiting".
    EXPECT_TRUE(framed.contains(QLatin1String(">framed</p>"))) << framed.toStdString();
}

TEST_F(WebFixture, ABrowserPageThatNeverCompletesTimesOut)
{
    server.answer("/never", {.never = true});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ieWebPageGet(server.url("/never"), 1, {}), "");
    // The lower bound matches the fixture's 2 second wait and shows that the timeout ended the
    // read, not some earlier error.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("Import HTML Request Timeout: ") + server.url("/never")));
}
