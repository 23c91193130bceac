// Action markers of HTML pages made links, and the click scripts of their actions.
#include "folderview/HtmlActionScript.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

const QString images
    = QStringLiteral("<img name='korvaact'  id='korvaact'  src='' width='1' height='1' alt='' border=0>"
                     "<img name='korvapar1' id='korvapar1' src='' width='1' height='1' alt='' border=0>"
                     "<img name='korvapar2' id='korvapar2' src='' width='1' height='1' alt='' border=0>"
                     "<img name='korvapar3' id='korvapar3' src='' width='1' height='1' alt='' border=0>");

QString script(const char* name, const char* p1 = "", const char* p2 = "", const char* p3 = "")
{
    return QStringLiteral(
        "korvaact.alt='%1'; korvapar1.alt='%2'; korvapar2.alt='%3'; korvapar3.alt='%4'; return false;")
        .arg(QString::fromUtf8(name), QString::fromUtf8(p1), QString::fromUtf8(p2), QString::fromUtf8(p3));
}

QString link(const QString& click, const QString& doubleClick = QStringLiteral("return false;"))
{
    return QStringLiteral("<a href=\"\"  onclick=\"%1\" ondblclick=\"%2\">").arg(click, doubleClick);
}

TEST(HtmlActionScript, ActionTextsGiveTheNameAndThreeParameters)
{
    const struct {
        const char* text;
        QString expected;
    } cases[] = {
        { "run_query {12}", script("run_query", "12") },
        { "  Select_Root  ", script("Select_Root") },
        { "f {a} , {b}", script("f", "a", "b") },
        { "f {a},{b},{c},{d}", script("f", "a", "b", "c") },
        { "f { a },{b }", script("f", " a ", "b ") },
        { "f {}", script("f") },
        // Backslashes and apostrophes are escaped for the script's quotes.
        { "f {it's},{c:\\x}", script("f", "it\\'s", "c:\\\\x") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(frMakeHtmlActionScript(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(HtmlActionScript, MarkersBecomeLinksAndTheRequestImagesAreAppended)
{
    const struct {
        const char* page;
        QString expected;
    } cases[] = {
        { "<p>no links</p>", QStringLiteral("<p>no links</p>") },
        { "<!run_query {12}!>Open</a>", link(script("run_query", "12")) + "Open</a>" },
        { "<!select_root {5}/run_query {7}!>Go</a>",
            link(script("select_root", "5"), script("run_query", "7")) + "Go</a>" },
        // A "/" in a parameter divides the marker there; the click's last piece loses its last
        // character as if it were the closing brace.
        { "<!f {x/y}!>", link(script("f"), script("y}")) },
        { "<!f {xy/z}!>", link(script("f", "x"), script("z}")) },
        // The same marker twice (in any case) is replaced in one pass.
        { "<!f!>a</a> <!F!>b</a>", link(script("f")) + "a</a> " + link(script("f")) + "b</a>" },
        // A double quote of a parameter is written as an entity inside the attribute.
        { "<!f {say \"hi\"}!>", link(script("f", "say &quot;hi&quot;")) },
        // A "<!" with no "!>" after it stays as written, and so does everything after it.
        { "<!f {1}!>x</a><!g {2}", link(script("f", "1")) + "x</a><!g {2}" },
        // A "!>" that ends before the next "<!" begins ends no marker.
        { "a !> b <!f!>", "a !> b " + link(script("f")) },
        { "<!>", QStringLiteral("<!>") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(htmlActionPage(QString::fromUtf8(c.page)).html, c.expected + images) << c.page;
}

TEST(HtmlActionScript, AnUnclosedMarkerIsReportedWhereItBegins)
{
    const qsizetype linkEnd = htmlActionPage(QStringLiteral("<!f!>x</a> ")).html.size() - images.size();
    EXPECT_EQ(htmlActionPage(QStringLiteral("<!f!>x</a> <!g {2}")).unclosedMarker, linkEnd);
    EXPECT_EQ(htmlActionPage(QStringLiteral("<!f!>x</a>")).unclosedMarker, -1);
}

TEST(HtmlActionScript, MarkersComeFromThePageTextNeverFromExpandedValues)
{
    // Expands "[v]" to a value that looks like a marker and "[p]" to one that would end a
    // parameter and add a double-click action.
    const auto expand = [](QString part) {
        part.replace(QLatin1String("[v]"), QLatin1String("<!evil!>"));
        part.replace(QLatin1String("[p]"), QLatin1String("1}/evil {2"));
        return part;
    };
    EXPECT_EQ(htmlActionPage(QStringLiteral("a [v] <!f {[p]}!>x"), expand).html,
        "a <!evil!> " + link(script("f", "1}/evil {2")) + "x" + images);
    EXPECT_EQ(htmlActionPage(QStringLiteral("[v] <!g {2}"), expand).unclosedMarker, 9);
}

} // namespace
} // namespace korva
