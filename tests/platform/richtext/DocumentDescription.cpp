/*
 * Turns a rich-text document into plain text that tests can compare. The walk goes block by block:
 * describeParagraph writes the paragraph's properties, with describeList adding those of its list,
 * and describeRun then writes each fragment after the bar. Lengths held in document units go
 * through unitsToTwips, while the project's own properties already hold twips. Properties at their
 * default are left out, so a difference between two documents stands out.
 */
#include "DocumentDescription.h"

#include "platform/richtext/DocumentConventions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace korva::richtext::testing {
namespace {

QString describeList(const QTextList& list)
{
    const QTextListFormat f = list.format();
    // A style not in this table is written as "other".
    static const QHash<int, QString> styles{
        {QTextListFormat::ListDisc, QStringLiteral("disc")},
        {QTextListFormat::ListDecimal, QStringLiteral("decimal")},
        {QTextListFormat::ListLowerAlpha, QStringLiteral("alpha")},
        {QTextListFormat::ListUpperAlpha, QStringLiteral("ALPHA")},
        {QTextListFormat::ListLowerRoman, QStringLiteral("roman")},
        {QTextListFormat::ListUpperRoman, QStringLiteral("ROMAN")},
    };
    QString out = QStringLiteral(" list=") + styles.value(f.style(), QStringLiteral("other"));
    // A disc has no number, so start, prefix and suffix are written only for the other styles.
    // Without a stored start number the list counts from 1, as in "decimal(start=1 '' '.')".
    if (f.style() != QTextListFormat::ListDisc) {
        out += QStringLiteral("(start=%1 '%2' '%3')")
                   .arg(f.hasProperty(ListStartNumber) ? f.intProperty(ListStartNumber) : 1)
                   .arg(f.numberPrefix(), f.numberSuffix());
    }
    return out;
}

QString describeParagraph(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    QString out = QStringLiteral("p");
    // The mask drops the vertical flags. Left alignment, or none, writes nothing.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        out += QStringLiteral(" align=center");
    else if (a & Qt::AlignJustify)
        out += QStringLiteral(" align=justify");
    else if (a & Qt::AlignRight)
        out += QStringLiteral(" align=right");
    // A list paragraph keeps its first-line indent in its own property, already in twips; other
    // paragraphs use Qt's text indent, which needs converting.
    const int first = block.textList() ? f.intProperty(ListFirstIndentTwips) : unitsToTwips(f.textIndent());
    const struct { const char* name; int value; } lengths[] = {
        {"li", unitsToTwips(f.leftMargin())}, {"fi", first}, {"ri", unitsToTwips(f.rightMargin())},
        {"sb", unitsToTwips(f.topMargin())},  {"sa", unitsToTwips(f.bottomMargin())}};
    // Only zero is left out, so a hanging indent shows as a negative number, such as fi=-360.
    for (const auto& l : lengths) {
        if (l.value != 0)
            out += QStringLiteral(" %1=%2").arg(QLatin1String(l.name)).arg(l.value);
    }
    // A proportional height is a percentage and is written unconverted; minimum and fixed heights
    // are lengths. The operators =, >= and == keep the three kinds apart, and single height writes
    // nothing.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: out += QStringLiteral(" sl=%1%").arg(f.lineHeight()); break;
    case QTextBlockFormat::MinimumHeight: out += QStringLiteral(" sl>=%1").arg(unitsToTwips(f.lineHeight())); break;
    case QTextBlockFormat::FixedHeight: out += QStringLiteral(" sl==%1").arg(unitsToTwips(f.lineHeight())); break;
    default: break;
    }
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    if (!tabs.isEmpty()) {
        QStringList parts;
        for (const auto& t : tabs) {
            // Left tabs take the last branch, so a left tab at 720 twips is written as L720.
            const char* kind = t.type == QTextOption::RightTab    ? "R"
                               : t.type == QTextOption::CenterTab ? "C"
                               : t.type == QTextOption::DelimiterTab ? "D"
                                                                     : "L";
            parts << QLatin1String(kind) + QString::number(unitsToTwips(t.position));
        }
        out += QStringLiteral(" tabs=") + parts.join(u',');
    }
    if (const QTextList* list = block.textList())
        out += describeList(*list);
    return out;
}

QString describeRun(const QTextFragment& fragment)
{
    const QTextCharFormat f = fragment.charFormat();
    // An image's text is just a placeholder character, so its size is written instead and the
    // character attributes are skipped.
    if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        return QStringLiteral("[image %1x%2]").arg(unitsToTwips(img.width())).arg(unitsToTwips(img.height()));
    }
    QString text = fragment.text();
    // Tabs and line separators (U+2028) are escaped so that they are visible and a paragraph stays
    // on one line.
    text.replace(u'\t', QStringLiteral("\\t")).replace(QChar(0x2028), QStringLiteral("\\n"));
    QStringList attrs;
    // The first family and the size are written for every text run; with no family set, value(0)
    // gives an empty string instead of failing.
    attrs << f.property(QTextFormat::FontFamilies).toStringList().value(0)
          << QString::number(f.fontPointSize());
    // Heavier weights than DemiBold count as bold too.
    if (f.fontWeight() >= QFont::DemiBold)
        attrs << QStringLiteral("b");
    if (f.fontItalic())
        attrs << QStringLiteral("i");
    if (f.fontUnderline())
        attrs << QStringLiteral("u");
    if (f.fontStrikeOut())
        attrs << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        attrs << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        attrs << QStringLiteral("sub");
    // Positive is raised and negative lowered; zero is left out.
    if (const int offset = f.intProperty(CharOffsetTwips))
        attrs << QStringLiteral("off=%1").arg(offset);
    // NoBrush means that no colour was set, which differs from an explicit black.
    if (f.foreground().style() != Qt::NoBrush)
        attrs << QStringLiteral("fg=") + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        attrs << QStringLiteral("bg=") + f.background().color().name();
    // Both arguments go into one arg call, so a "%2" inside the document's text is not taken for a
    // placeholder.
    return QStringLiteral("'%1'{%2}").arg(text, attrs.join(u' '));
}

} // namespace

QString describe(const QTextDocument& doc)
{
    QStringList lines;
    // An empty paragraph still gives a line, "p |", so the line count equals the block count.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString line = describeParagraph(block) + QStringLiteral(" |");
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += u' ' + describeRun(it.fragment());
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace korva::richtext::testing
