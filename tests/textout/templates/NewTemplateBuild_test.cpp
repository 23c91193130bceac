// The wizard's macros in built-in templates, replaced by texts made from the chosen fields, and
// the XML records they make run against a record.
#include "store/EventsFixture.h"

#include "actions/TextFormula.h"
#include "common/ParamString.h"
#include "store/FormDef.h"
#include "store/FormatValue.h"
#include "support/QStringPrinting.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"
#include "wizard/NewTemplateBuild.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The second field is marked as an image, and the third has angle brackets in its name, so the
// expected texts show which macros treat images specially and which escape names.
NewTemplateChoices threeFields(bool html)
{
    NewTemplateChoices choices;
    choices.Fields = { { QStringLiteral("Name"), false }, { QStringLiteral("Photo"), true },
        { QStringLiteral("Size <cm>"), false } };
    choices.Title = QStringLiteral("Stock");
    choices.MailAddress = QStringLiteral("[E-mail]");
    choices.Html = html;
    return choices;
}

} // namespace

TEST(NewTemplateBuild, MacrosBecomeFieldTexts)
{
    // Expected texts are spelled out in full, including line breaks and the uneven letter case of
    // some tags, because the comparison is exact.
    const struct {
        const char* name;
        const char* part;
        bool html;
        const char* expected;
    } cases[] = {
        { "only the first value cell is shaded", "[tr field name and value]", true,
            "<tr><td valign=top><b>Name:</b></td><td valign=top bgcolor=#F4F4F4>[Name]</td></tr>\r\n"
            "<tr><td valign=top><b>Photo:</b></td><td valign=top ><img src='[Photo]'></td></tr>\r\n"
            "<tr><td valign=top><b>Size <cm>:</b></td><td valign=top >[Size <cm>]</td></tr>\r\n" },
        { "images are plain placeholders outside web pages", "[comma field value]", false,
            "[Name], [Photo], [Size <cm>]" },
        { "header cells escape the name", "[td field name]", true,
            "<td valign=top bgcolor=#F4F4F4><b>Name</b></td>\r\n<td valign=top "
            "bgcolor=#F4F4F4><b>Photo</b></td>\r\n"
            "<td valign=top bgcolor=#F4F4F4><b>Size &lt;cm&gt;</b></td>\r\n" },
        { "value cells", "[td field value]", false,
            "<td valign=top>[Name]</td>\r\n<td valign=top>[Photo]</td>\r\n<td valign=top>[Size "
            "<cm>]</td>\r\n" },
        { "any letter case, every occurrence", "[TITLE] - [Title] ([Field Number])", false,
            "Stock - Stock (3)" },
        { "document lines", "[doc field name and value]", false,
            "<B>Name</b>: [Name]\r\n<B>Photo</b>: [Photo]\r\n<B>Size <cm></b>: [Size <cm>]\r\n" },
        { "clipboard lines", "[clip field name and value]", false,
            "Name = [Name]\r\nPhoto = [Photo]\r\nSize <cm> = [Size <cm>]\r\n" },
        { "mail", "To [mail address]\r\n[mail body]", false,
            "To [E-mail]\r\nName: [Name]\r\nPhoto: [Photo]\r\nSize <cm>: [Size <cm>]\r\n" },
        { "encoding", "<?xml version=\"1.0\" [encoding]?>", false,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" },
        { "no macros", "plain [Name] text", false, "plain [Name] text" },
    };
    // The trace adds the case's name to a failure message, as the failing line is the same for the
    // whole table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            newTemplatePart(QString::fromUtf8(c.part), threeFields(c.html)), QString::fromUtf8(c.expected));
    }
    // With a single field the comma list must have no separator: "[Name]", not "[Name], ".
    NewTemplateChoices one = threeFields(false);
    one.Fields.resize(1);
    // Field names and a title that read like macros stay as the user gave them.
    NewTemplateChoices likeMacros = threeFields(false);
    // Put into the text as placeholders, these names look just like macros. If the replaced text
    // were searched again, "[Encoding]" would turn into the encoding attribute.
    likeMacros.Fields = { { QStringLiteral("Encoding"), false }, { QStringLiteral("XML"), false },
        { QStringLiteral("mail address"), false }, { QStringLiteral("field number"), false } };
    // The title also reads like two macros, and "[field number]" in it must not become 4, the
    // number of fields chosen here.
    likeMacros.Title = QStringLiteral("[xml] of [field number]");
    EXPECT_EQ(newTemplatePart(QStringLiteral("[title]: [comma field value]"), likeMacros),
        QStringLiteral("[xml] of [field number]: [Encoding], [XML], [mail address], [field number]"));
    EXPECT_EQ(newTemplatePart(QStringLiteral("[comma field value]"), one), QStringLiteral("[Name]"));
}

TEST(NewTemplateBuild, XmlRecordsHaveValidNamesAndEscapedValues)
{
    NewTemplateChoices choices;
    // The first name loses its blank and becomes Firstname. The second starts with a digit, so it
    // gets an underscore and loses blanks and quotes: _2ndxy. The hyphen of the third is kept. The
    // fourth would repeat Firstname, which XML forbids within one element, so it becomes
    // Firstname_2.
    choices.Fields = { { QStringLiteral("First name"), false }, { QStringLiteral("2nd \"x\" 'y'"), false },
        { QStringLiteral("First-name"), false }, { QStringLiteral("Firstname"), false } };
    // The ampersand is replaced first. Run after the others, that step would also hit their
    // results and turn &lt; into &amp;lt;.
    const QString format = QStringLiteral(
        "^text REPM&->&amp:':;REPM<->&lt:':;REPM>->&gt:':;REPM\"->&quot:':;REPM'->&apos:':]");
    // Only the attribute names are cleaned. Inside the brackets the field name stays as the user
    // wrote it, quotes included, since it has to find the field when the template runs.
    EXPECT_EQ(newTemplatePart(QStringLiteral("[xml]"), choices),
        QStringLiteral("<RECORD Firstname=\"[First name") + format
            + QStringLiteral("\" _2ndxy=\"[2nd \"x\" 'y'") + format
            + QStringLiteral("\" First-name=\"[First-name") + format
            + QStringLiteral("\" Firstname_2=\"[Firstname") + format + QStringLiteral("\" />"));

    // The value format of the attributes escapes what would break the XML when the template runs.
    const QString steps = format.mid(1, format.size() - 2);
    // The steps are the format without its leading ^ and closing bracket. The value holds the five
    // characters they replace, so a missing or misplaced step shows.
    EXPECT_EQ(pvFormatValue(QStringLiteral("A&B <x> \"q\" 'a'"), steps),
        QStringLiteral("A&amp;B &lt;x&gt; &quot;q&quot; &apos;a&apos;"));

    // A name with nothing usable left becomes a lone underscore, and a leading hyphen gets one in
    // front, as XML names may not start with a hyphen. The literal is split after \x9f because the
    // following e would otherwise be read as another hex digit.
    for (const auto& [name, attribute] : std::initializer_list<std::pair<const char*, const char*>> {
             { "a b", "ab" }, { "<x>&y", "xy" }, { "", "_" }, { "-lead", "_-lead" },
             { "Grö\xc3\x9f"
               "e",
                 "Größe" } })
        EXPECT_EQ(xmlAttributeName(QString::fromUtf8(name)), QString::fromUtf8(attribute)) << name;
}

TEST(NewTemplateBuild, APresetFillsTheKindsPartsAndXmlMakesXmlFiles)
{
    // The kind has three parts while the preset below brings four, so the last one has no place to
    // go.
    gTextOutState.textOutputKinds = { { QStringLiteral("Text"),
        { QStringLiteral("Head"), QStringLiteral("Row"), QStringLiteral("Foot") }, 1 } };
    TextOutputPreset preset;
    preset.Kind = 0;
    preset.Parts = { QStringLiteral("[title]"), QStringLiteral("[XML]"), QStringLiteral("end"),
        QStringLiteral("[title] beyond the kind's parts") };
    TextOutput output;
    // The extension starts as txt, so the later xml must come from applying the preset, and an
    // unchanged txt in the second run means something.
    ParSet(output.Settings, QStringLiteral("ext"), QStringLiteral("txt"));
    NewTemplateChoices choices = threeFields(false);
    applyTemplatePreset(output, preset, choices);
    EXPECT_EQ(output.Parts[0], QStringLiteral("Stock"));
    EXPECT_TRUE(output.Parts[1].startsWith(QStringLiteral("<RECORD Name=")));
    EXPECT_EQ(output.Parts[2], QStringLiteral("end"));
    // The text beyond the kind's parts is dropped rather than stored in an unused part.
    EXPECT_EQ(output.Parts[3], QString());
    EXPECT_EQ(ParGet(output.Settings, QStringLiteral("ext")), QStringLiteral("xml"));

    // The same preset without the XML macro must leave the extension alone: the macro decides, not
    // the kind or the preset itself.
    preset.Parts[1] = QStringLiteral("[comma field value]");
    TextOutput plain;
    ParSet(plain.Settings, QStringLiteral("ext"), QStringLiteral("txt"));
    applyTemplatePreset(plain, preset, choices);
    EXPECT_EQ(ParGet(plain.Settings, QStringLiteral("ext")), QStringLiteral("txt"));
    // The kinds are global state and this test has no fixture to clean up, so it does so itself.
    gTextOutState.textOutputKinds.clear();
}

namespace {

// Adds nothing to the fixture; it gives the tests that need stored records a suite name of their
// own, while those above run without a database.
class XmlRecordRun : public korva::testing::EventsFixture { };

} // namespace

TEST_F(XmlRecordRun, ValuesThatLookLikeMarkupStayTextInTheXml)
{
    using namespace korva::testing;
    const int32_t id = addRecord(stock, { { nameField, "A&B <x> \"q\" 'a'" }, { codeField, "7" } });
    NewTemplateChoices choices;
    choices.Fields = { { QStringLiteral("Name"), false }, { QStringLiteral("Code"), false } };
    // Two stages: the macro first becomes a template with placeholders, then the record's values
    // are put in and pass through the escaping steps.
    const QString line
        = ieExpandTextFormula(newTemplatePart(QStringLiteral("[xml]"), choices), loadRecord(id));
    EXPECT_EQ(
        line, QStringLiteral("<RECORD Name=\"A&amp;B &lt;x&gt; &quot;q&quot; &apos;a&apos;\" Code=\"7\" />"));

    // Reading the line back with a real parser shows that it is well formed and that the escaped
    // value decodes to the stored one.
    QXmlStreamReader xml(line);
    ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
    EXPECT_EQ(xml.attributes().value(QStringLiteral("Name")).toString(), QStringLiteral("A&B <x> \"q\" 'a'"));
}

TEST_F(XmlRecordRun, PlaceholdersReadFieldsWhoseNamesHoldMarkupCharacters)
{
    using namespace korva::testing;
    // The name is changed directly in the form definition, which the field cache does not notice,
    // so the cache is rebuilt before a record is added or a placeholder looked up.
    formAt(0).Elements[0].Name = QStringLiteral("Total \"\u00e4\"/x <b>");
    ieRebuildFieldCache();
    const int32_t id = addRecord(stock, { { nameField, "12.50" }, { codeField, "7" } });
    NewTemplateChoices choices;
    choices.Fields = { { formAt(0).Elements[0].Name, false }, { QStringLiteral("Code"), false } };
    choices.Html = true;
    // Although the output is HTML, the placeholder must carry the raw name; an escaped one would
    // match no field and 12.50 would not appear.
    EXPECT_EQ(ieExpandTextFormula(newTemplatePart(QStringLiteral("[td field value]"), choices), loadRecord(id)),
        QStringLiteral("<td valign=top>12.50</td>\r\n<td valign=top>7</td>\r\n"));
}
