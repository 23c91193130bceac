// Building a report style at the end of the report-style pages: the empty style, and a template
// from the templates database laid out as a table (columns, headings, totals, grouping) or as
// forms (captions, values, the frame), to the twip.
#include "ReportStyleFixture.h"

#include "exchange/SourceDatabase.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/PictureLibraries.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korva;
using namespace korva::testing;

namespace {

// Builds report styles from a ReportStyleChoices and checks the elements that end up in the open
// database. table and forms fill in the choices, buildReportStyle copies and lays out the
// template, and built, area and marked read the newest style back through gDatabase. Elements are
// found by the specname mark that the fixture gave the template's pieces and that the copies keep.
// The tests need the fixture's templates file in place before building, and the last one swaps in
// the shipped file. Expected positions follow from sharing a fixed width among the columns, with
// gaps of 100.
struct Cell {
    int32_t left, width;
};

class ReportStyleBuildTest : public ReportStyleFixture {
protected:
    // Each column is a field id with its name, which later serves as heading or caption.
    // templateId throws for a name the fixture did not make, so a misspelt template fails at once.
    ReportStyleChoices table(std::initializer_list<int32_t> fields, const char* templateName = "TABL Plain")
    {
        ReportStyleChoices c;
        c.formId = articleForm;
        c.name = QStringLiteral("Built");
        c.templateId = templateId(templateName);
        for (int32_t id : fields)
            c.fields.push_back({ id, frElementName(id, articleForm) });
        return c;
    }

    ReportStyleChoices forms(std::initializer_list<int32_t> fields)
    {
        // Starts from the same choices as a table; only the template and the kind differ.
        ReportStyleChoices c = table(fields, "FORM Cards");
        c.formsKind = true;
        return c;
    }

    // The style just built and one of its areas.
    static ReportStyle& built() { return gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)]; }
    // Slot 0 holds the records, 3 the title, 4 the totals and 5 the column headings. Both helpers
    // look into gDatabase at each call, so after another build they give the newer style.
    static ReportArea& area(int slot) { return styleAreaAt(built(), slot); }

    // The elements of the area in use that carry the property with that value, in order.
    static std::vector<ReportElement> marked(int slot, const char* key, const QString& value)
    {
        // Copies are returned, so a result stays valid when a later build changes the report
        // areas.
        std::vector<ReportElement> found;
        const ReportArea& a = area(slot);
        // Runs to the number of elements in use, not to the size of Elements.
        for (int32_t i = 0; i < repElementsInUse(a); ++i) {
            if (ParGet(a.Elements[size_t(i)].Props, QString::fromLatin1(key)) == value)
                found.push_back(a.Elements[size_t(i)]);
        }
        return found;
    }

    static void expectCells(const std::vector<ReportElement>& elements, std::initializer_list<Cell> cells)
    {
        // This leaves only the helper, not the test that called it. Callers that index the
        // elements afterwards therefore assert the size once more.
        ASSERT_EQ(elements.size(), cells.size());
        size_t i = 0;
        for (const Cell& cell : cells) {
            SCOPED_TRACE(i);
            EXPECT_EQ(elements[i].Left, cell.left);
            EXPECT_EQ(elements[i].Width, cell.width);
            ++i;
        }
    }
};

TEST_F(ReportStyleBuildTest, AnEmptyStyleIsBoundToItsRecordTypeWithTheNameAsTyped)
{
    const int32_t before = gDatabase.reportStyleCount;
    // No template is named, so the style can't depend on the templates database.
    ReportStyleChoices c;
    c.emptyStyle = true;
    c.formId = articleForm;
    c.name = gDatabase.reportStyles[0].Name; // a name another style has already
    ASSERT_TRUE(buildReportStyle(c));
    // Only with exactly one more style is built() sure to be the new one and not an older style at
    // the end of the list.
    ASSERT_EQ(gDatabase.reportStyleCount, before + 1);
    EXPECT_EQ(built().Name, gDatabase.reportStyles[0].Name);
    EXPECT_EQ(ParGet(built().Options, QStringLiteral("formid")), QString::number(articleForm));
    EXPECT_EQ(ParGet(area(0).Options, QStringLiteral("onlyform")), QStringLiteral("1"));
    EXPECT_EQ(area(0).FormId, articleForm);
}

TEST_F(ReportStyleBuildTest, TableColumnsShareTheWidthAndCopyTheirPatterns)
{
    const int32_t areasBefore = gDatabase.reportAreaCount;
    ASSERT_TRUE(buildReportStyle(table({ nameField, priceField, notesField })));
    EXPECT_EQ(gDatabase.reportAreaCount, areasBefore + 6) << "the template's six areas are copied";
    EXPECT_EQ(built().Name, QStringLiteral("Built"));
    EXPECT_EQ(ParGet(built().Options, QStringLiteral("formid")), QString::number(articleForm));
    // The copied areas must all be bound to the chosen record type, whether or not a column was
    // put into them.
    for (int slot = 0; slot < reportStyleSlots; ++slot)
        EXPECT_EQ(area(slot).FormId, articleForm) << slot;

    // Every column after the first starts a gap after the one before it.
    const auto data = marked(0, "specname", QStringLiteral("column_data"));
    // 9960 is shared equally: 9960 / 3 = 3320, so columns begin at 0, 3320 and 6640. Each after
    // the first gives up 100 on its left: 3320 + 100 = 3420, with a width of 3320 - 100 = 3220.
    expectCells(data, { { 0, 3320 }, { 3420, 3220 }, { 6740, 3220 } });
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[1].Kind, RepFieldValue);
    EXPECT_EQ(ParGet(data[1].Props, QStringLiteral("field")), QString::number(priceField));
    EXPECT_EQ(ParGet(data[1].Props, QStringLiteral("talign")), QStringLiteral("1"))
        << "a number is right-aligned";
    EXPECT_TRUE(ParGet(data[0].Props, QStringLiteral("talign")).isEmpty());
    // Top 30, height 300 and col 255 come from the template's piece. Its left 777 and width 55
    // must not pass on; the computed cells replace them.
    EXPECT_EQ(data[2].Top, 30) << "the pattern's place, size and look pass on";
    EXPECT_EQ(data[2].Height, 300);
    EXPECT_EQ(ParGet(data[2].Props, QStringLiteral("col")), QStringLiteral("255"));
    // The template's records area has four pieces: the column pattern, which became three cells,
    // and three group pieces, which go when no grouping is asked for.
    EXPECT_EQ(repElementsInUse(area(0)), 3) << "the unused group placeholders are gone";

    const auto headings = marked(5, "specname", QStringLiteral("column_title"));
    expectCells(headings, { { 0, 3320 }, { 3420, 3220 }, { 6740, 3220 } });
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_EQ(ParGet(headings[1].Props, QStringLiteral("talign")), QStringLiteral("1"))
        << "a number's heading stands over its values";
    EXPECT_TRUE(ParGet(headings[2].Props, QStringLiteral("talign")).isEmpty());
    EXPECT_EQ(headings[2].Kind, RepStaticText);
    EXPECT_EQ(ParGet(headings[2].Props, QStringLiteral("text")), QStringLiteral("Notes"));
    EXPECT_EQ(repElementsInUse(area(4)), 0) << "no totals asked: the total pattern goes";
}

TEST_F(ReportStyleBuildTest, OnlyNumberAndFormulaColumnsGetTotals)
{
    // Weight stands last and Notes between the two number columns, so a total placed by its own
    // count instead of its column would show.
    ReportStyleChoices c = table({ nameField, priceField, notesField, weightField });
    c.totals = true;
    ASSERT_TRUE(buildReportStyle(c));
    const auto totals = marked(4, "specname", QStringLiteral("column_total"));
    // 9960 / 4 = 2490. Price is column 1: 2490 + 100 = 2590, width 2390. Weight is column 3: 3 *
    // 2490 + 100 = 7570. Name and Notes leave their places empty.
    expectCells(totals, { { 2590, 2390 }, { 7570, 2390 } });
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].Kind, RepFormula);
    EXPECT_EQ(ParGet(totals[0].Props, QStringLiteral("talign")), QStringLiteral("1"));
    // The total is a formula that names the field between bars, so it depends on the field's name
    // and not on its id.
    EXPECT_TRUE(totals[0].Extra.contains(QStringLiteral("repMathOp(|Price|, |Sum|)"))) << totals[0].Extra;
    // The fixture gives each field the format "fmt-" and its name, so this shows that the total
    // took over the format of its own column.
    EXPECT_EQ(ParGet(totals[0].Props, QStringLiteral("txtformat")), QStringLiteral("fmt-Price"));
    EXPECT_EQ(totals[1].Top, 60);
}

TEST_F(ReportStyleBuildTest, GroupingMovesOnlyTheFirstDataCellAndPlacesTheSubtotalByItsColumn)
{
    // sumRight is the right edge expected for the subtotal. For Price that is the edge of its
    // column, 3420 + 3220 = 6640; Weight is not among the columns, so its subtotal ends at 10000.
    const struct {
        const char* name;
        int32_t subtotalField;
        bool subtotal;
        int32_t sumRight; // 0: no subtotal made
    } cases[] = {
        { "subtotal of the middle column", priceField, true, 6640 },
        { "subtotal of a field that is no column", weightField, true, 10000 },
        { "no subtotal", priceField, false, 0 },
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(w.name);
        ReportStyleChoices c = table({ nameField, priceField, notesField });
        c.groupField = nameField;
        c.subtotalField = w.subtotalField;
        c.subtotal = w.subtotal;
        ASSERT_TRUE(buildReportStyle(c));
        EXPECT_EQ(ParGet(built().Options, QStringLiteral("group_by")), QString::number(nameField));
        EXPECT_EQ(ParGet(built().Options, QStringLiteral("sort_on")), QStringLiteral("1"));
        // The sort key is the record type and the field joined by a semicolon. Records are sorted
        // by the group field, so that equal values come one after another.
        EXPECT_EQ(ParGet(built().Options, QStringLiteral("sort")),
            QString::number(articleForm) + QLatin1Char(';') + QString::number(nameField));
        const auto data = marked(0, "specname", QStringLiteral("column_data"));
        // The first data cell moves in by 100 and narrows by as much, so its right edge stays at
        // 3320. The heading above it keeps its place at 0.
        expectCells(data, { { 100, 3220 }, { 3420, 3220 }, { 6740, 3220 } });
        expectCells(marked(5, "specname", QStringLiteral("column_title")),
            { { 0, 3320 }, { 3420, 3220 }, { 6740, 3220 } });
        // The marks must be gone whether or not the group elements were made, so the subtotal
        // can't be found through marked; the loop below looks for its formula instead.
        for (const char* mark : { "group_header", "group_label", "group_sum" })
            EXPECT_TRUE(marked(0, "specname", QString::fromLatin1(mark)).empty()) << mark;
        const ReportArea& records = area(0);
        int32_t sums = 0;
        for (int32_t i = 0; i < repElementsInUse(records); ++i) {
            const ReportElement& e = records.Elements[size_t(i)];
            if (!e.Extra.contains(QStringLiteral("subMathOp(")))
                continue;
            ++sums;
            // The right edge is compared, since that is what has to line up with the numbers
            // above; left and width may differ.
            EXPECT_EQ(e.Left + e.Width, w.sumRight);
        }
        EXPECT_EQ(sums, w.sumRight > 0 ? 1 : 0);
    }
}

TEST_F(ReportStyleBuildTest, AnImageColumnTakesItsHeightFromItsWidth)
{
    // The photo comes first, so it gets the full 3320 and its height is three quarters of that:
    // 3320 * 3 / 4 = 2490.
    ASSERT_TRUE(buildReportStyle(table({ photoField, nameField, priceField })));
    const auto data = marked(0, "specname", QStringLiteral("column_data"));
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].Width, 3320);
    EXPECT_EQ(data[0].Height, 2490);
    EXPECT_NE(ParGet(data[0].Props, QStringLiteral("vary")), QStringLiteral("1"));
    // The cells beside the image keep the pattern's height; the tall image does not stretch them.
    EXPECT_EQ(data[1].Height, 300);
}

TEST_F(ReportStyleBuildTest, ATemplateWithoutPlaceholdersGetsDefaultCells)
{
    // This template has no pieces at all, so there is no pattern to take a height or a look from.
    ReportStyleChoices c = table({ nameField, priceField }, "TABL Bare");
    c.totals = true;
    ASSERT_TRUE(buildReportStyle(c));
    ASSERT_EQ(repElementsInUse(area(0)), 2);
    const ReportElement& second = area(0).Elements[1];
    EXPECT_EQ(second.Kind, RepFieldValue);
    // Placed as with a pattern: 9960 / 2 = 4980, so the second cell begins at 5080 and is 4880
    // wide.
    EXPECT_EQ(second.Left, 5080);
    EXPECT_EQ(second.Width, 4880);
    EXPECT_EQ(second.Height, 400) << "the default element's height";
    EXPECT_EQ(repElementsInUse(area(5)), 2);
    // Of the two columns only Price is a number, so a single total is made.
    EXPECT_EQ(repElementsInUse(area(4)), 1);
}

TEST_F(ReportStyleBuildTest, FormsStackCaptionsAndValuesInsideTheirFrame)
{
    // A box is 10000 / columns wide, less 100 if there are several: 5000 - 100 = 4900 and 3333 -
    // 100 = 3233. A value begins at 1500 and ends 100 before the box does: 4900 - 1500 - 100 =
    // 3300. The box height is the first top plus each value's height and a gap of 100: 200 + 300 +
    // 100 = 600, and with notes 600 + 2000 + 100 = 2700.
    const struct {
        const char* name;
        std::vector<int32_t> fields;
        int16_t columns;
        bool noMargin;
        int32_t valueWidth, firstTop, boxTop, boxWidth, boxHeight;
        const char* colN; // nullptr: the template's stays
    } cases[] = {
        { "two columns with margins", { nameField }, 2, false, 3300, 200, 100, 4900, 600, "1" },
        { "no margin", { nameField }, 1, true, 8400, 100, 0, 10000, 500, nullptr },
        { "a text and a multi-line text", { nameField, notesField }, 1, false, 8400, 200, 100, 10000, 2700,
            nullptr },
        { "three columns", { priceField }, 3, false, 1633, 200, 100, 3233, 600, "2" },
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(w.name);
        // The helper takes an initializer list, which can't be made from the vector in the case,
        // so the fields are added one by one.
        ReportStyleChoices c = forms({});
        for (int32_t id : w.fields)
            c.fields.push_back({ id, frElementName(id, articleForm) });
        c.columns = w.columns;
        c.noMargin = w.noMargin;
        ASSERT_TRUE(buildReportStyle(c));
        const auto captions = marked(0, "specname", QStringLiteral("field_title"));
        const auto values = marked(0, "specname", QStringLiteral("field_data"));
        ASSERT_EQ(captions.size(), w.fields.size());
        ASSERT_EQ(values.size(), w.fields.size());
        EXPECT_EQ(captions[0].Top, w.firstTop);
        EXPECT_EQ(captions[0].Left, 100);
        EXPECT_EQ(captions[0].Width, 1500);
        EXPECT_EQ(ParGet(captions[0].Props, QStringLiteral("text")), c.fields[0].name + QLatin1Char(':'));
        EXPECT_EQ(values[0].Top, w.firstTop);
        EXPECT_EQ(values[0].Left, 1500);
        EXPECT_EQ(values[0].Width, w.valueWidth);
        EXPECT_EQ(values[0].Kind, RepFieldValue);
        EXPECT_EQ(ParGet(values[0].Props, QStringLiteral("field")), QString::number(w.fields[0]));
        const auto box = marked(0, "specname", QStringLiteral("box"));
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(box[0].Top, w.boxTop);
        EXPECT_EQ(box[0].Left, 0);
        EXPECT_EQ(box[0].Width, w.boxWidth);
        EXPECT_EQ(box[0].Height, w.boxHeight);
        if (w.colN) {
            // The option holds the number of columns less one: "1" for two columns and "2" for
            // three.
            EXPECT_EQ(ParGet(built().Options, QStringLiteral("col_n")), QString::fromLatin1(w.colN));
        }
    }
}

TEST_F(ReportStyleBuildTest, FormValuesOfImagesNumbersAndNotesTakeTheirOwnShape)
{
    ASSERT_TRUE(buildReportStyle(forms({ photoField, priceField, notesField })));
    const auto values = marked(0, "specname", QStringLiteral("field_data"));
    // The image could be 8400 wide in a single column, so the limit of 3000 is what counts here.
    // Its height is seven tenths of that, 2100, another ratio than in a table.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].Width, 3000) << "an image is at most 3000 wide";
    EXPECT_EQ(values[0].Height, 2100);
    EXPECT_EQ(ParGet(values[1].Props, QStringLiteral("talign")), QStringLiteral("1"));
    // Values stack by real height: the first top, the image's 2100 and the gap of 100 give 2400.
    EXPECT_EQ(values[1].Top, 200 + 2100 + 100);
    EXPECT_EQ(values[2].Height, 2000);
}

TEST_F(ReportStyleBuildTest, ThePicturesATemplateShowsAreCopiedOnce)
{
    // -1 means the open database has no picture of this key yet; without that, finding one after
    // the build would prove nothing.
    ASSERT_EQ(nePictureId(QStringLiteral("pp_logo"), true), -1);
    ASSERT_TRUE(buildReportStyle(table({ nameField })));
    const int32_t picture = nePictureId(QStringLiteral("pp_logo"), true);
    EXPECT_GT(picture, 0);
    EXPECT_FALSE(engine::loadElementImage(picture).isNull());
    // The element refers to the picture by its key and not by a number, so the reference still
    // holds after the copy into another database.
    EXPECT_EQ(ParGet(area(3).Elements[0].Props, QStringLiteral("pic")), QStringLiteral("pp_logo"));
    // Taken after the first build, which did add the picture, so that only a second copy could
    // raise it.
    const int32_t pictures = gDatabase.head.PictureCount;
    ASSERT_TRUE(buildReportStyle(table({ nameField })));
    EXPECT_EQ(gDatabase.head.PictureCount, pictures) << "a picture of the same key is there already";
}

TEST_F(ReportStyleBuildTest, AFailedImportAddsNothingAndLeavesTheOpenDatabaseAsItWas)
{
    const int32_t styles = gDatabase.reportStyleCount;
    const int32_t forms = gDatabase.head.FormCount;
    // A copy of the path, since opening a source database replaces what gDatabase.head holds.
    const QString open = gDatabase.head.FilePath;
    // With the templates file gone the import can't open its source, which makes the build fail
    // early on.
    ASSERT_TRUE(QFile::remove(reportTemplatesPath()));
    EXPECT_FALSE(buildReportStyle(table({ nameField })));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1068, 0) });
    EXPECT_EQ(gDatabase.reportStyleCount, styles);
    EXPECT_EQ(gDatabase.head.FormCount, forms);
    EXPECT_EQ(gDatabase.head.FilePath, open);
    // A source left open would mean that gDatabase still stands for the wrong database.
    EXPECT_FALSE(ieSourceDbIsOpen());
}

TEST_F(ReportStyleBuildTest, TheTemplatesDatabaseComesAndGoesWithoutTouchingTheOpenOne)
{
    const int32_t forms = gDatabase.head.FormCount;
    const QString firstFormName = formAt(0).Name;
    const QString open = gDatabase.head.FilePath;
    ASSERT_TRUE(ieSourceDbOpen(reportTemplatesPath()));
    // While the source is open, gDatabase itself shows the templates database. That is why the
    // values to compare were copied beforehand.
    EXPECT_EQ(gDatabase.head.FilePath, reportTemplatesPath());
    bool listed = false;
    // Finding a template by name shows that the lists were swapped too, not just the path.
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
        listed = listed || gDatabase.reportStyles[size_t(i)].Name == QLatin1String("FORM Cards");
    EXPECT_TRUE(listed);
    ieSourceDbClose();
    EXPECT_EQ(gDatabase.head.FilePath, open);
    EXPECT_EQ(gDatabase.head.FormCount, forms);
    EXPECT_EQ(formAt(0).Name, firstFormName);
    // The head's parameters must come back together with its path and forms.
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("nomessages")), QStringLiteral("1"));
    // The open database still stores and reads its records.
    const int32_t record
        = addListedRecordOfForm(stock, itemForm, { { titleField, QStringLiteral("Chisel") } });
    EXPECT_GT(record, 0);
}

} // namespace

namespace {

// The templates the program ships in its templates database, each built for two fields.
TEST_F(ReportStyleBuildTest, EveryShippedTemplateBuildsAndHasItsPreview)
{
    const QString program = QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/");
    // QFile::copy does not overwrite, so the fixture's own templates file has to go first.
    QFile::remove(reportTemplatesPath());
    ASSERT_TRUE(QFile::copy(program + QStringLiteral("KORVA/templates.dat"), reportTemplatesPath()));
    // The copy takes over the permissions of its source, which may be read-only.
    QFile::setPermissions(reportTemplatesPath(), QFile::ReadOwner | QFile::WriteOwner);
    // Name and id are copied out, because the styles of the source can't be reached through
    // gDatabase once it is closed.
    std::vector<std::pair<QString, int32_t>> shipped;
    ASSERT_TRUE(ieSourceDbOpen(reportTemplatesPath()));
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i) {
        const ReportStyle& style = gDatabase.reportStyles[size_t(i)];
        // The first four letters tell the kind, and their case counts; styles with other names are
        // no templates.
        if (style.Name.startsWith(QLatin1String("TABL")) || style.Name.startsWith(QLatin1String("FORM")))
            shipped.emplace_back(style.Name, style.Id);
    }
    ieSourceDbClose();
    ASSERT_EQ(shipped.size(), 4u);
    for (const auto& [name, id] : shipped) {
        SCOPED_TRACE(name.toStdString());
        // The preview is found by the template's id: the one with id 7 needs rs7.gif. A template
        // given a new id therefore needs its picture renamed.
        EXPECT_TRUE(QFile::exists(program + QStringLiteral("icons/rstemplates/rs%1.gif").arg(id)));
        ReportStyleChoices c;
        c.formId = articleForm;
        c.name = name;
        c.templateId = id;
        c.formsKind = name.startsWith(QLatin1String("FORM"));
        c.fields = { { nameField, QStringLiteral("Name") }, { priceField, QStringLiteral("Price") } };
        c.totals = true;
        ASSERT_TRUE(buildReportStyle(c));
        const QString mark = c.formsKind ? QStringLiteral("field_data") : QStringLiteral("column_data");
        // Whatever its kind, a template must give one value element for each of the two fields,
        // which also shows that it carries the right mark or that a default was made.
        EXPECT_EQ(marked(0, "specname", mark).size(), 2u);
    }
}

} // namespace
