// The main window's result places: the result pane on the left (ReportList) and the large
// result area in the centre (MReportList) with its bar caption, refresh button and totals line.
#pragma once

#include <QString>

#include <array>

namespace korva {

namespace grid {
class Grid;
}
namespace ui {
class Button;
class Label;
} // namespace ui

struct ResultPanes {
    grid::Grid* ReportList = nullptr;
    grid::Grid* MReportList = nullptr;
    ui::Label* RepTotalsText = nullptr;
    ui::Button* RefreshRepButt = nullptr; // member 0: the large area's refresh button
    std::array<QString, 2> BarCaption;    // 0 the pane's bar, 1 the large area's
    std::array<QString, 2> BarIcon;
    bool ResultAreaShown = false;
    bool ResultAreaListOnly = false;
};

// The result places, made at the first call inside the main window when it is loaded.
ResultPanes& resultPanes();

} // namespace korva
