// The HTML page of a script: rows, colours, indentation, escaping and the file's code page.
#include "scripteditor/ScriptHtml.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Starts with its own line break, so an empty page has a blank line between the table tag and the
// closing tags.
const QString pageEnd = QStringLiteral("\r\n</table></HTML>");

TEST(ScriptHtml, AnEmptyScriptGivesAnEmptyTable)
{
    const QString page = scriptHtmlText({});
    EXPECT_TRUE(page.startsWith(QStringLiteral("<HTML><HEAD><TITLE>")));
    EXPECT_TRUE(page.endsWith(
        QStringLiteral("<table width=100% border=0 cellspacing=1 cellpadding=1>\r\n") + pageEnd));
}

TEST(ScriptHtml, RowsCarryNumberColourMarginAndEscapedText)
{
    // Colours hold red in the lowest byte and blue in the highest, the reverse of the HTML order:
    // 240 * 65536 must come out as #0000F0, and 140 * 256 as #008C00.
    const int32_t blue = 240 * 65536;
    const QString page = scriptHtmlText({ { QStringLiteral("Comment"), 140 * 256 },
        { QStringLiteral("      a < b &\r\n      c > d"), blue } });
    // Six leading blanks turn into a margin of 70 where none gives 10. Only the first line loses
    // its blanks; those after the <BR> stay.
    EXPECT_TRUE(page.endsWith(
        QStringLiteral("\r\n<tr><td valign=top width=30><b>1</b><td><p style='color:#008C00 ;margin-top:2; "
                       "margin-bottom:2; margin-left:10'>Comment")
        + QStringLiteral("\r\n<tr><td valign=top width=30><b>2</b><td><p style='color:#0000F0 ;margin-top:2; "
                         "margin-bottom:2; margin-left:70'>a &lt; b &<BR>      c &gt; d")
        + pageEnd))
        << page;
}

TEST(ScriptHtml, TheFileIsWindows1252WithReferencesForOtherCharacters)
{
    // The euro sign has a Windows-1252 byte, 0x80; the arrow has none and becomes its decimal code
    // point.
    EXPECT_EQ(scriptHtmlBytes(QStringLiteral("a\u00e9\u20ac\u2192")), QByteArray("a\xe9\x80&#8594;"));
    // A character outside the 16-bit range is two QChars but must give one reference.
    EXPECT_EQ(scriptHtmlBytes(QString::fromUtf8("\xf0\x9f\x98\x80")), QByteArray("&#128512;"));
}

} // namespace
} // namespace korva
