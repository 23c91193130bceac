// Where the main window's panes go: the rectangles computed from the client size, the View
// switches, the shown folder's layout keys and the split-bar sizes, with no window involved.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

// A pane group's rectangle in twips, relative to the window's client area.
struct PaneRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool Visible = false;
};

// Everything the layout reads; the main window fills it from its globals and controls.
struct PaneLayoutInput {
    double clientWidth = 0;  // twips
    double clientHeight = 0; // twips
    double screenWidth = 0;  // twips; the bars that reach the right edge are this wide
    double screenHeight = 0;
    double pixelX = 15;      // twips per pixel
    double pixelY = 15;
    bool dbClosed = false;
    bool dragging = false;   // a split bar is being dragged: the bars keep their places

    bool showFolderList = true;
    bool showResultPane = true;
    bool showToolbar = true;
    bool showStatusBar = true;
    bool showRecordList = true;
    bool noMainFormArea = false;
    bool curFolderNoRecords = false;
    bool showResultWindow = false;
    bool resultWindowListOnly = false;
    bool folderHasToolbar = false;
    bool resultToolbarShown = false; // the saved-query toolbar (button bar 2)

    // The shown folder's keys and the database's display settings.
    bool hideHead = false;       // "root_hide_head" 1
    int contentType = 0;         // "root_content_type"
    int16_t layoutSplit = 0;     // "root_layout_split"
    bool calendarDates = false;  // "xcal_showdates" 1
    bool treeAsHtml = false;     // "treeview_wb" above 0
    bool textBarOnTop = false;   // "rtfbox_pos" 1

    // Sizes of controls that keep their own (twips).
    double toolbarHeight = 0;     // ubPic(0)
    double textBarHeight = 0;     // RTBox
    double statusHeight = 0;      // MainStatus
    double scanHeight = 0;        // scanPic
    double recordCountWidth = 0;  // RecNLab
    double refreshWidth = 0;      // RefreshRepButt (member 0)
    bool refreshVisible = false;
    double recordInfoWidth = 0;   // RecInfoLab
    double recordInfoHeight = 0;
    double recordRefreshWidth = 0; // RecRefreshLab
    bool recordBarVisible = true;  // RecordBarPic
    double datesWidth = 0;        // xDates
    double datesHeight = 0;       // the height a month of xDates needs; 0: the panel's
    double notifyWidth = 0;       // NotifyPic
    double notifyHeight = 0;
    double statusLabelWidth = 0;  // StatusLab(2)

    // Fixed sizes of the program (twips; the tab strip in pixels).
    double barHeight = 330;       // record bar
    double tabHeightPx = 25;      // form-page tab strip
    double resultBarHeight = 325; // result pane bar
    double splitterHeight = 100;
    double splitterWidth = 100;
};

// The split-bar sizes the layout reads and, for the used values, writes (twips).
struct PaneSizeState {
    int32_t folderPaneWidth = 0;
    int32_t folderTreeHeight = 0;
    int32_t folderTreeHeightUsed = 0;
    int32_t formAreaHeight = 0;
    int32_t formAreaHeightUsed = 0;
    int32_t formAreaWidth = 0;
    int32_t formAreaWidthUsed = 0;
};

// One control's new place: an empty field leaves that property as it is. Controls inside
// another are placed in their container's coordinates. Sizes are never negative.
struct PanePlacement {
    QString control; // object name; "DragPic(1)" for a member of a control array
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<bool> visible;
    bool toFront = false; // brought to the front when it is visible
};

struct PaneLayout {
    bool placed = false; // false with no database open: nothing moves
    int16_t infoBarHeight = 0;
    PaneRect column, tree, result, content, list, form, view;
    std::vector<PanePlacement> placements; // in the order they are applied

    const PanePlacement* find(const QString& control) const;
};

// Height of the information bar for the shown folder: 0 when it hides its head, else 44 pixels.
int16_t infoBarHeightFor(bool hideHead, double pixelY);
// Height taken above the panes: the user toolbar while shown, the rich-text toolbar when fixed at
// the top (twips).
double frTopBarsHeight(const PaneLayoutInput& in);
// Height taken below the panes: the status bar while shown (twips).
double frStatusBarHeight(const PaneLayoutInput& in);

// Lays the panes out; updates the used sizes in state (and the tree height's default).
PaneLayout computePaneLayout(const PaneLayoutInput& in, PaneSizeState& state);

} // namespace korva
