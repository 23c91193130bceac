#include "wizard/NewTemplateBuild.h"

#include "actions/HtmlEscape.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/FormDef.h"
#include "textout/TextOutputPresets.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace korva {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString xmlMacro = QStringLiteral("[xml]");

QString escapeMarkup(const QString& text)
{
    return ieHtmlEscape(text, -1, true);
}

// The field's placeholder holds its name as the text formula reads it: the placeholder is
// replaced by the value when the template runs, so no character of the name is escaped.
QString placeholder(const NewTemplateField& field)
{
    return u'[' + field.Name + u']';
}

// The field's value as the template shows it: its placeholder, as a picture in web pages.
QString valueText(const NewTemplateField& field, bool html)
{
    if (html && field.Image)
        return QStringLiteral("<img src='") + placeholder(field) + QStringLiteral("'>");
    return placeholder(field);
}

template <class Make> QString eachField(const NewTemplateChoices& choices, Make make)
{
    QString text;
    for (size_t i = 0; i < choices.Fields.size(); ++i)
        text += make(choices.Fields[i], valueText(choices.Fields[i], choices.Html), i);
    return text;
}

// One attribute per field; a value format escapes the value for XML when the template runs (";"
// is written ":':" inside a format). Names made equal by the reduction get a number.
QString xmlRecord(const NewTemplateChoices& choices)
{
    const QString escapeFormat = QStringLiteral(
        "^text REPM&->&amp:':;REPM<->&lt:':;REPM>->&gt:':;REPM\"->&quot:':;REPM'->&apos:':]");
    QString record = QStringLiteral("<RECORD ");
    QSet<QString> used;
    for (const NewTemplateField& field : choices.Fields) {
        QString name = xmlAttributeName(field.Name);
        for (int n = 2; used.contains(name); ++n)
            name = xmlAttributeName(field.Name) + u'_' + QString::number(n);
        used.insert(name);
        const QString value = placeholder(field);
        record += name + QStringLiteral("=\"") + value.left(value.size() - 1) + escapeFormat
            + QStringLiteral("\" ");
    }
    return record + QStringLiteral("/>");
}

} // namespace

QString xmlAttributeName(const QString& fieldName)
{
    QString name;
    for (const QChar c : fieldName) {
        if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.')
            name += c;
    }
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        name.prepend(u'_');
    return name;
}

QString newTemplatePart(const QString& part, const NewTemplateChoices& choices)
{
    const auto rows = [&choices](auto make) { return eachField(choices, make); };
    QStringList values;
    for (const NewTemplateField& field : choices.Fields)
        values << valueText(field, choices.Html);

    const std::pair<const char*, QString> macros[] = {
        { "[title]", choices.Title },
        { "[td field name]", rows([](const NewTemplateField& f, const QString&, size_t) -> QString {
             return QStringLiteral("<td valign=top bgcolor=#F4F4F4><b>") + escapeMarkup(f.Name)
                 + QStringLiteral("</b></td>") + crlf;
         }) },
        { "[td field value]", rows([](const NewTemplateField&, const QString& v, size_t) -> QString {
             return QStringLiteral("<td valign=top>") + v + QStringLiteral("</td>") + crlf;
         }) },
        { "[tr field name and value]",
            rows([](const NewTemplateField& f, const QString& v, size_t i) -> QString {
                const QString shade = i == 0 ? QStringLiteral("bgcolor=#F4F4F4") : QString();
                return QStringLiteral("<tr><td valign=top><b>") + f.Name
                    + QStringLiteral(":</b></td><td valign=top ") + shade + u'>' + v
                    + QStringLiteral("</td></tr>") + crlf;
            }) },
        { "[field number]", QString::number(choices.Fields.size()) },
        { "[comma field value]", values.join(QStringLiteral(", ")) },
        { "[doc field name and value]",
            rows([](const NewTemplateField& f, const QString& v, size_t) -> QString {
                return QStringLiteral("<B>") + f.Name + QStringLiteral("</b>: ") + v + crlf;
            }) },
        { "[clip field name and value]",
            rows([](const NewTemplateField& f, const QString& v, size_t) -> QString {
                return f.Name + QStringLiteral(" = ") + v + crlf;
            }) },
        { "[mail body]", rows([](const NewTemplateField& f, const QString& v, size_t) -> QString {
             return f.Name + QStringLiteral(": ") + v + crlf;
         }) },
        { "[mail address]", choices.MailAddress },
        { "[xml]", xmlRecord(choices) },
        // Text outputs write their files in UTF-8.
        { "[encoding]", QStringLiteral("encoding=\"UTF-8\"") },
    };
    // One pass over the preset's text: what a macro brings in (field placeholders such as
    // "[Encoding]", the user's title) is never read as a macro itself.
    QString text;
    text.reserve(part.size());
    for (qsizetype i = 0; i < part.size();) {
        const auto* macro = std::find_if(std::begin(macros), std::end(macros), [&](const auto& m) {
            return part[i] == u'[' && QStringView(part).mid(i).startsWith(QLatin1String(m.first), Qt::CaseInsensitive);
        });
        if (macro == std::end(macros)) {
            text += part[i++];
            continue;
        }
        text += macro->second;
        i += qsizetype(std::strlen(macro->first));
    }
    return text;
}

void applyTemplatePreset(
    TextOutput& output, const TextOutputPreset& preset, const NewTemplateChoices& choices)
{
    bool xml = false;
    const int16_t parts = textOutputPartCount(preset.Kind);
    for (int16_t j = 0; j < parts; ++j) {
        const QString& part = preset.Parts[size_t(j)];
        xml = xml || part.contains(xmlMacro, Qt::CaseInsensitive);
        output.Parts[size_t(j)] = newTemplatePart(part, choices);
    }
    if (xml)
        ParSet(output.Settings, QStringLiteral("ext"), QStringLiteral("xml"));
}

} // namespace korva
