// The report model of the open database: report areas with their elements, and report styles
// that lay areas out in six slots.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

// The designer offers no more elements in one area; the operations that add elements keep to it.
inline constexpr int reportElementLimit = 4048;
inline constexpr int reportStyleSlots = 6;

// Element kinds; field values, formulas and special values are the value elements.
enum ReportElementKind : int16_t {
    RepStaticText = 0,
    RepFieldValue = 1,
    RepFormula = 2,
    RepSpecialValue = 3,
    RepStaticImage = 4,
    RepFigure = 5,
    RepChart = 6,
};

struct ReportElement {
    int32_t Id = 0; // unique within its area
    int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips from the area's top-left corner
    int16_t Kind = 0; // ReportElementKind
    QString Props;
    // Formulas: the stored formula value; charts: the chart settings in the older parameter form.
    QString Extra;
};

struct ReportArea {
    int32_t Id = 0;
    QString Name;
    int32_t FormId = 0; // the record type whose records the area shows
    int32_t Height = 0; // twips
    int16_t ElementCount = 0; // elements in use; Elements may hold spare entries beyond it
    int32_t NextElementId = 0;
    std::vector<ReportElement> Elements;
    QString Options;
};

struct ReportStyle {
    int32_t Id = 0;
    QString Name;
    std::array<int32_t, reportStyleSlots> AreaIds{}; // -1 for an empty slot
    QString Options;
};

// Indexed from 0; the lists may hold scratch entries beyond their counts.
extern std::vector<ReportArea>& gReportAreas;
extern int32_t& gReportAreaCount;
extern int32_t& gNextReportAreaId;
extern std::vector<ReportStyle>& gReportStyles;
extern int32_t& gReportStyleCount;
extern int32_t& gNextReportStyleId;
// Widths the areas of an older database had, per area (area count + 10 entries), for the
// upgrade of its report styles at opening.
extern std::vector<int32_t>& gAreaLegacyWidths;

// An empty model: both counts 0, with one scratch default area and style beyond the counts, so
// both next ids are 2.
void repResetReportModel();
// A new area: "Simple Area" of the first form, 1,000 twips high, no elements (room for six) and
// the next area id.
void repInitArea(ReportArea& area);
// A new style: no areas, the default name, the printer's settings, margins of 1,000 twips, the
// first form and a width of 10,000 twips, with the next style id.
void repInitReportStyle(ReportStyle& style);

// Lookups scan the entries in use from index 0; the lowest index wins. They change nothing.

// The index in gReportStyles of the first style in use with the id; when none has it, -1 with
// missMinusOne, else 0 (the first style).
int32_t repStyleIndex(int32_t styleId, bool missMinusOne);
// The index of the area in gReportAreas; -1 when no area in use has the id.
int32_t repAreaIndex(int32_t areaId);
// The index of the element among the area's elements in use; -1 when none has the id.
int32_t repElementIndex(const ReportArea& area, int32_t elementId);
// The index of the first element in use whose property holds exactly the value; -1 when none.
int32_t repFindElementByPar(const ReportArea& area, const QString& key, const QString& value);
// How many elements in use are value elements (field values, formulas, special values).
int32_t repCountValueElements(const ReportArea& area);
// The first index at or after start of a value element; -1 when there is none.
int32_t repNextValueElement(const ReportArea& area, int32_t start);
// The number of elements in use that the area really holds (never more than Elements has).
int32_t repElementsInUse(const ReportArea& area);

} // namespace korva
