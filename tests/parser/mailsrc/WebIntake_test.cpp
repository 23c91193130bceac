// The web commands of the action language against a web server of the test's own on the
// loopback address: a page read directly or in the hidden browser, with or without its tags; an
// HTTP request that navigates or posts form data; a page handed to the parsers.
#include "MailSourceFixture.h"

#include "base/LanguageTexts.h"
#include "net/HttpGet.h"
#include "store/Database.h"
#include "store/Parsers.h"
#include "support/LocalHttpServer.h"

using namespace korva;
using namespace korva::testing;

namespace {

class WebIntake : public MailSourceFixture {
protected:
    void SetUp() override
    {
        MailSourceFixture::SetUp();
        setHttpWaitSeconds(5);
        server.answer("/page", { "200 OK", "text/html; charset=utf-8", "<p>Hi <b>there</b></p>" });
        server.answer("/form", { .echo = true });
    }
    void TearDown() override
    {
        setHttpWaitSeconds(23);
        MailSourceFixture::TearDown();
    }
    // The requests for the page (a browser asks for the site's icon besides).
    QList<HttpRequestSeen> requestsFor(const QByteArray& path) const
    {
        QList<HttpRequestSeen> seen;
        for (const HttpRequestSeen& request : server.requests)
            if (request.path == path)
                seen << request;
        return seen;
    }
    LocalHttpServer server;
};

} // namespace

TEST_F(WebIntake, GetWebReadsThePageDirectlyOrInTheBrowserWithOrWithoutTags)
{
    EXPECT_EQ(act("get_web", server.url("/page")), QStringLiteral("<p>Hi <b>there</b></p>"));
    EXPECT_EQ(act("get_web", server.url("/page"), QStringLiteral("txtonly")), QStringLiteral(" Hi there "));
    EXPECT_EQ(act("get_web", server.url("/page"), QStringLiteral("txt"), QStringLiteral("wb1")), QStringLiteral(" Hi there "));
    EXPECT_EQ(requestsFor("/page").size(), 3);
    // An empty page: nothing came back, "0". A page that cannot be read fails the script.
    server.answer("/empty", { "200 OK", "text/html", "" });
    EXPECT_EQ(act("get_web", server.url("/empty")), QStringLiteral("0"));
    EXPECT_THROW(act("get_web", server.url("/missing")), ActionFailure);
    EXPECT_THROW(act("get_web", QStringLiteral("gopher://example.invalid/")), ActionFailure);
}

TEST_F(WebIntake, HttpRequestNavigatesOrPostsTheFormData)
{
    EXPECT_EQ(act("http_request", server.url("/form")).trimmed(), QStringLiteral("GET"));
    const QString posted = act("http_request", server.url("/form"), QStringLiteral("name=Ann&n=2"));
    EXPECT_EQ(posted.trimmed(), QStringLiteral("POST name=Ann&amp;n=2"));
    const QList<HttpRequestSeen> requests = requestsFor("/form");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_TRUE(requests[1].headers.toLower().contains("content-type: application/x-www-form-urlencoded"));
}

TEST_F(WebIntake, ImportWebHandsThePageToTheParsersAndAnswersZero)
{
    // No parser knows the page: the administrator is asked whether to make one (and declines).
    takeMessages();
    EXPECT_EQ(act("import_web", server.url("/page"), QStringLiteral("txt")), QStringLiteral("0"));
    EXPECT_EQ(requestsFor("/page").size(), 1);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2065, 0) });
    EXPECT_EQ(gDatabase.head.ParserCount, 0);
}
