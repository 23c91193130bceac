// The report model of the open database: report areas with their elements, and report styles
// that lay areas out in six slots.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int reportElementLimit = 4048; // elements of one area
inline constexpr int reportStyleSlots = 6;

struct ReportElement {
    int32_t Id = 0;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips
    int16_t Kind = 0;
    QString Props;
    QString Extra;
};

struct ReportArea {
    int32_t Id = 0;
    QString Name;
    int32_t FormId = 0;
    int32_t Height = 0; // twips
    int16_t ElementCount = 0;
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

// An empty model: both counts 0, with one scratch default area and style beyond the counts.
void repResetReportModel();
void repInitArea(ReportArea& area);
void repInitReportStyle(ReportStyle& style);

// The index in gReportStyles of the first style in use with the id; when none has it, -1 with
// missMinusOne, else 0 (the first style).
int32_t repStyleIndex(int32_t styleId, bool missMinusOne);

} // namespace korva
