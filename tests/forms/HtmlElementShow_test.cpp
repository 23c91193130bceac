// What HTML elements make of a record: pages whose inserted values are escaped, and addresses
// limited to the web.
#include "forms/HtmlElementShow.h"

#include "actions/ScriptVars.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(HtmlElementShow, InsertedValuesShowAsWrittenAndMakeNoMarkup)
{
    pvSetVar(gDatabase.globalVars, QStringLiteral("who"),
        QStringLiteral("<b>Tom</b> & 'Jerry' [$secret] <!run_query!>"));
    // The other value contains [$secret]. If inserted text were searched for variables again,
    // "hidden" would turn up in the page.
    pvSetVar(gDatabase.globalVars, QStringLiteral("secret"), QStringLiteral("hidden"));
    const RecordData record;
    // An opening bracket becomes &#91; and that is enough to break the variable form, so the
    // closing one stays as it is.
    EXPECT_EQ(htmlElementPage(QStringLiteral("<p>Hello [$who]</p>"), record),
        QStringLiteral(
            "<p>Hello &lt;b&gt;Tom&lt;/b&gt; &amp; &#39;Jerry&#39; &#91;$secret] &lt;!run_query!&gt;</p>"));
    EXPECT_EQ(htmlElementPage(QStringLiteral("<i>[$secret]</i>"), record), QStringLiteral("<i>hidden</i>"))
        << "the page's own markup stays";
}

TEST(HtmlElementShow, OnlyWebAddressesAreOpened)
{
    pvSetVar(gDatabase.globalVars, QStringLiteral("item"), QStringLiteral("drill bits"));
    const RecordData record;
    // An empty address means the formula is refused. The same space is written as %20 in a path
    // but as + in a query, and a scheme in capitals is accepted and comes out in lower case.
    const struct {
        const char* formula;
        const char* address;
    } cases[] = {
        { "https://example.com/find/[$item]", "https://example.com/find/drill%20bits" },
        { "HTTP://example.com/", "http://example.com/" },
        { "http://example.com/?q=[$item]", "http://example.com/?q=drill+bits" },
        { "file:///etc/passwd", "" },
        { "javascript:alert(1)", "" },
        { "ftp://example.com/", "" },
        { "example.com", "" },
        { "http://", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        // The fully encoded form keeps %20 visible, so the comparison covers the encoding too.
        EXPECT_EQ(htmlElementAddress(QString::fromUtf8(c.formula), record).toString(QUrl::FullyEncoded),
            QString::fromUtf8(c.address));
    }
}

} // namespace
