// The reports' state for the whole run, held by one object. Each group of members belongs to the
// module whose header is named above it.
#pragma once

#include "report/DesignMarks.h"
#include "report/Printers.h"
#include "report/ReportChartControl.h"
#include "report/ReportRunState.h"
#include "report/ReportVars.h"
#include "report/RichTextToolbar.h"
#include "report/TextBlocks.h"
#include "report/TextDrawing.h"

namespace korva {

struct ReportState {
    // report/DesignMarks.h
    RepDesignSelection repDesignSelection{};
    // The designer's vertical view offset (twips): it draws the area shifted up by it, so an
    // element's box already includes it while the stored tops of its anchors do not.
    double VIEW_DY = 0;

    // report/Printers.h
    // The answer of the last repPrinterAvailable; the text measuring of the reports reads it.
    bool repPrinterOk = false;
    // When set, a PDF printout goes to this file without asking (tests, unattended printing).
    QString repPdfOutputPath;

    // report/ReportChartControl.h
    // The loaded chart controls; element i is instance i ("ocx_index" i + 1 of repChartIndex).
    std::vector<RepChartControl> repCharts;

    // report/ReportRunState.h
    // Record set and records.
    std::vector<int32_t> repSetIds; // the resolved record set, in resolution order
    std::vector<int32_t> repSetForms; // record type of each entry of repSetIds
    int32_t repSetCount = 0;
    std::array<ReportArea, reportStyleSlots> repAreas{}; // by area slot
    std::array<IntMap, reportStyleSlots> repColorRuleMaps{}; // element id -> -1 without colour rules
    // Value texts: slot 0 holds one list per record (gRepRecIds order); slots 1 to 5 hold one list
    // at index 0, worked out against the first record. Entry n-1 of a list belongs to the n-th value
    // element of the area. A text may end in the colour tag Chr(7) "col" Chr(7) back " " fore.
    std::array<std::vector<QStringList>, reportStyleSlots> repValues{};
    std::vector<int32_t> repGroupMarks; // per record
    QString repChartIndex; // chart data of the page-level areas
    // Results of pagination (twips; indexes 0-based).
    std::array<int32_t, 3> repBandHeights{}; // top of page, bottom of page, second top
    int32_t repAvailHeight = 0;
    std::vector<int32_t> repRecHeights; // per record
    std::vector<int32_t> repRecTops; // per record, from the top of the record band
    std::vector<int32_t> repColFirst; // per slot
    std::vector<int32_t> repColRecCount; // per slot
    int32_t repColumnCount = 0;
    int32_t repPageCount = 0;
    int32_t repSummaryTop = 0;
    bool repEqualHeights = false;
    QString repRichTextPos; // continuation positions of rich-text fields
    // Drawing state of the page being drawn.
    int32_t repCurPage = 0;
    int32_t repCurRecordNo = 0; // 1-based
    int32_t repCurColumn = 0;
    int32_t repBodyTop = 0;
    int32_t repBodyBottom = 0;
    int32_t repBodyHeight = 0;
    int32_t repSliceIndex = 0;
    bool repRecordSplit = false;
    bool repDrawingRecords = false;
    bool repDrawingPageTop = false;
    bool repPageStarted = false;
    // Render state of the area being drawn.
    ReportArea renderArea{}; // working copy: content sizes and settled anchors
    ReportArea renderAreaDesign{}; // the area as designed, never changed while drawn
    double repTwipsPerPixelX = 15;
    double repTwipsPerPixelY = 15;
    double repMeasureTwipsPerPixelX = 15;
    double repMeasureTwipsPerPixelY = 15;
    // The print dialog's groups-only switch, kept for the program run.
    bool repShowGroups = false;

    // report/ReportVars.h
    RecordData repContextRecord{};

    // report/RichTextToolbar.h
    // The box the toolbar serves; null once that box is destroyed.
    QPointer<richtext::RichTextBox> rtfActiveBox;
    // The window holding the active box: its panel is the one laid out, shown and read.
    QPointer<QWidget> rtfHostWindow;
    // The active box's window handle, which the form code compares with its elements' handles.
    int32_t rtfActiveBoxHwnd = 0;
    // True while the panel is refreshed from the selection: the lists and alignment buttons then
    // ignore their own clicks.
    bool rtfUpdating = false;

    // report/TextBlocks.h
    // The widest line of the last text block (twips, as measured on the measuring device).
    int32_t textBlockWidth = 0;
    // The height of the last text block (twips).
    int32_t textBlockHeight = 0;
    // The font made last for a text block's font text (none before the first).
    std::optional<TextBlockFont> textBlockFont;

    // report/TextDrawing.h
    // True while reports measure text with the printer's metrics (the print dialog); false for the
    // designer and the on-screen report window.
    bool repUsePrinterMetrics = false;
    // True while the designer draws the areas of a style other than the one being edited: report
    // drawing then uses greys for its colours.
    bool repGreyMode = false;
};

extern ReportState gReportState;

} // namespace korva
