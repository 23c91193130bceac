// The HTML export of the shown script: a page in the per-run temporary folder, opened with the
// user's browser.
#include "scripteditor/ScriptHtml.h"

#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/CodePage.h"
#include "common/Colors.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"
#include "platform/grid/Grid.h"
#include "scripteditor/ScriptForm.h"
#include "store/DateTimeText.h"

#include <QDir>
#include <QTime>

namespace korva {

namespace {

// Turns the script's grid rows into a numbered HTML table and opens it in the browser. ExportHtml
// collects each row's text and colour in display order, scriptHtmlText lays them out as one page,
// and scriptHtmlBytes encodes that page just before it is written. A colour travels between the
// steps as a single number.
const QString htmlLineBreak = QStringLiteral("\r\n");
constexpr int htmlTextColumn = 3;
constexpr int htmlCodePage = 1252;

// Two digits keep the colour at six hex digits: 10 becomes "0A".
QString hexByte(int32_t value)
{
    return ieZeroPad(QString::number(value, 16).toUpper(), 2);
}

// Red is the lowest byte, the order glSplitColor takes apart again: red 255, green 128, blue 0
// gives 33023. Alpha is dropped.
int32_t colorNumber(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

} // namespace

QString scriptHtmlText(const std::vector<ScriptHtmlRow>& rows)
{
    QString html = QStringLiteral("<HTML><HEAD><TITLE>") + txGetText(2625, 1) + QStringLiteral("</TITLE>")
        + htmlLineBreak + QStringLiteral("</HEAD>") + htmlLineBreak + QStringLiteral("<BODY>") + htmlLineBreak
        + QStringLiteral("<table width=100% border=0 cellspacing=1 cellpadding=1>") + htmlLineBreak;
    int number = 0;
    for (const ScriptHtmlRow& row : rows) {
        ++number;
        QString text = row.text;
        qsizetype blanks = 0;
        // HTML collapses leading blanks, so they are cut off and become the left margin: 4 blanks
        // give 50.
        while (blanks < text.size() && text.at(blanks) == u' ')
            ++blanks;
        text.remove(0, blanks);
        // The angle brackets must be escaped before the <BR> tags go in, or those tags would be
        // escaped too.
        text.replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"))
            .replace(htmlLineBreak, QStringLiteral("<BR>"));
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
        glSplitColor(row.color, red, green, blue);
        html += htmlLineBreak + QStringLiteral("<tr><td valign=top width=30><b>") + QString::number(number)
            + QStringLiteral("</b><td><p style='color:#") + hexByte(red) + hexByte(green) + hexByte(blue)
            + QStringLiteral(" ;margin-top:2; margin-bottom:2; margin-left:")
            + QString::number(10 * blanks + 10) + QStringLiteral("'>") + text;
    }
    return html + htmlLineBreak + QStringLiteral("</table>") + QStringLiteral("</HTML>");
}

QByteArray scriptHtmlBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // UCS-4 joins surrogate pairs, so a character above 0xFFFF becomes one reference, not two:
    // U+1F600 gives "&#128512;".
    for (const char32_t ch : text.toUcs4()) {
        const auto byte
            = ch <= 0xFFFF ? encodeCodePageChar(htmlCodePage, char16_t(ch)) : std::nullopt;
        if (byte)
            bytes.append(char(*byte));
        else
            bytes.append("&#" + QByteArray::number(uint(ch)) + ';');
    }
    return bytes;
}

void ScriptForm::ExportHtml()
{
    std::vector<ScriptHtmlRow> rows;
    const int count = sLineList->rowCount();
    for (int position = 0; position < count; ++position) {
        const int row = sLineList->rowAtPosition(position);
        // A row without a colour of its own is exported in black.
        rows.push_back({ sLineList->cellText(row, htmlTextColumn),
            colorNumber(sLineList->rowStyle(row).foreColor.value_or(QColor(Qt::black))) });
    }
    // The name counts tenths of a second since midnight: 10:00:00 gives script360000.htm.
    const QString path
        = QDir(suGetTempFolder())
              .filePath(QStringLiteral("script%1.htm").arg(QTime(0, 0).msecsTo(QTime::currentTime()) / 100));
    if (!writeWholeFile(path, scriptHtmlBytes(scriptHtmlText(rows) + htmlLineBreak))) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), QDir::toNativeSeparators(path)), MsgBoxExclamation);
        return;
    }
    suOpenSavedFile(path);
}

} // namespace korva
