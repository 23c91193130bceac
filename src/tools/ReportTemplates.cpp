/*
 * Builds report styles in memory, in the open database's own lists, and stores them with the head
 * in a single step. addTemplate appends a cleared style, areaOf finds the area behind one of its
 * slots, and addPieces fills that area with elements, whose "specname" property marks the
 * placeholders. addTableTemplate leaves the storing to its caller, while addReportTemplates adds
 * its whole set first and then saves.
 */
#include "tools/ReportTemplates.h"

#include "base/FontText.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "report/ReportElements.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"

#include <QString>

#include <initializer_list>

namespace korva::tools {

namespace {

// Area slots of a style.
constexpr int recordSlot = 0;
constexpr int titleSlot = 3;
constexpr int summarySlot = 4;
constexpr int headingSlot = 5;

// 230 * 65536 + 230 * 256 + 230 = 15132390. The three parts are equal, so their order in the
// number does not matter here.
constexpr const char* lightGrey = "15132390"; // RGB(230, 230, 230) as a stored colour number

// The texts must not be null: addPieces looks at the first character of mark and background to see
// whether they are empty.
struct TemplatePiece {
    const char* mark; // "specname"; "" for an ordinary element
    int32_t left, top, width, height;
    bool bold;
    bool framed;
    const char* background; // "" keeps the default (none)
    const char* text;
    bool rightAligned = false;
};

// A style holds area ids, not positions, hence the lookup. The id must belong to an existing area,
// since the result is used as an index at once. Writing through the reference changes the
// database's own area.
ReportArea& areaOf(const ReportStyle& style, int slot)
{
    return gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[size_t(slot)]))];
}

// Appends the pieces in the order given and ends at the first element that is refused, keeping
// those already added.
void addPieces(ReportArea& area, int32_t height, std::initializer_list<TemplatePiece> pieces)
{
    area.Height = height;
    for (const TemplatePiece& p : pieces) {
        const int32_t index = repAppendElement(area);
        if (index < 0)
            return;
        ReportElement& element = area.Elements[size_t(index)];
        element.Left = p.left;
        element.Top = p.top;
        element.Width = p.width;
        element.Height = p.height;
        ParSet(element.Props, QStringLiteral("text"), QString::fromUtf8(p.text));
        if (*p.mark)
            ParSet(element.Props, QStringLiteral("specname"), QString::fromLatin1(p.mark));
        if (p.bold) {
            // Starts from the font the new element came with and turns on only the bold, so its
            // other font settings stay.
            FontSpec font = suTextToFont(ParGet(element.Props, QStringLiteral("font")));
            font.Bold = true;
            ParSet(element.Props, QStringLiteral("font"), suFontToText(font));
        }
        if (p.framed)
            ParSet(element.Props, QStringLiteral("linew"), QStringLiteral("1"));
        if (*p.background)
            ParSet(element.Props, QStringLiteral("bkcol"), QString::fromLatin1(p.background));
        if (p.rightAligned)
            ParSet(element.Props, QStringLiteral("talign"), QStringLiteral("1"));
    }
}

// A new style named kind, a blank and the title, with no record type and empty areas.
ReportStyle& addTemplate(const char* kind, const char* title)
{
    repCreateReportStyle(0, QString::fromLatin1(kind) + QLatin1Char(' ') + QString::fromUtf8(title));
    // The style just created is the last one, so its index is the count less one.
    ReportStyle& style = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
    ParSet(style.Options, QStringLiteral("formid"), QStringLiteral("0"));
    // Goes through all the slots, so an area that the template does not fill afterwards keeps
    // height 0 and no record type.
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        ReportArea& area = areaOf(style, slot);
        area.FormId = 0;
        area.Height = 0;
    }
    return style;
}

void addFormsTemplate(const char* title, bool framed, int32_t formHeight)
{
    ReportStyle& style = addTemplate("FORM", title);
    // The box takes the height of the area itself, so for "Cards" both are 2400 and the frame
    // encloses the whole record.
    addPieces(areaOf(style, recordSlot), formHeight,
        { { "box", 0, 0, 9960, formHeight, false, framed, "", "" },
            { "field_title", 100, 100, 1500, 300, true, false, "", "" },
            { "field_data", 1500, 100, 3000, 300, false, false, "", "" } });
}

} // namespace

// The answered index is that of the last style, which is the one just added. The grid flag both
// frames the column pieces and shades the heading.
int32_t addTableTemplate(const char* title, bool grid)
{
    ReportStyle& style = addTemplate("TABL", title);
    const char* headingBack = grid ? lightGrey : "";
    // The title line is marked so that a style built from the template prints its own name there.
    addPieces(areaOf(style, titleSlot), 800, { { "style_title", 0, 100, 9960, 500, true, false, "", title } });
    addPieces(areaOf(style, headingSlot), 400,
        { { "column_title", 0, 50, 1000, 300, true, grid, headingBack, "Column" } });
    // One placeholder of each kind stands for however many columns or groups the report gets. The
    // group pieces share the left edge, and only the sum is right-aligned.
    addPieces(areaOf(style, recordSlot), 360,
        { { "column_data", 0, 30, 1000, 300, false, grid, "", "" },
            { "group_header", 0, 0, 4000, 300, true, false, "", "" },
            { "group_label", 0, 0, 2000, 300, true, false, "", "" },
            { "group_sum", 0, 0, 1000, 300, true, false, "", "", true } });
    addPieces(areaOf(style, summarySlot), 500, { { "column_total", 0, 100, 1000, 300, true, grid, "", "" } });
    return gDatabase.reportStyleCount - 1;
}

// The order of the calls sets the order of the styles in the list. The batch opens after them, as
// they change memory only, and a failed head save skips the commit.
bool addReportTemplates()
{
    addTableTemplate("Simple list", false);
    addTableTemplate("Grid", true);
    addFormsTemplate("Cards", true, 2400);
    addFormsTemplate("Labels", false, 1800);
    engine::Batch batch;
    return neSaveHead(gDbHead) && batch.commit();
}

} // namespace korva::tools
