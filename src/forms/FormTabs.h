// The form-page tab strip (the picture box FormsSwitch above a window's form canvas): one tab per
// sheet of the shown form, a sheet's tab shown only while its rule holds for the record, the tab
// under the pointer marked hot, a click showing that page.
#pragma once

#include <array>
#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

inline constexpr int maxTabParts = 64;      // sheets drawn on a strip; further sheets get no tab
inline constexpr int tabFormSlots = 257;    // form indexes 0..256

// Lays out and draws the window's whole strip for the record (a page's visibility may follow its
// values).
void pvDrawFormTabs(QWidget* window, const RecordData& record);
// The same, on a resize or a new layout of the window's panes.
void pvRedrawFormTabs(QWidget* window, const RecordData& record);
// Draws one tab in the colour, with its caption.
void pvDrawTab(QWidget* window, int32_t part, int32_t color);
// Draws one tab's caption, plain or hot; nothing for part -1, a part the form lacks or a hidden tab.
void pvDrawTabCaption(QWidget* window, int32_t part, bool hot);
// The pointer at (x, y) pixels over the window's tab strip: the hot tab and the strip's tool tip
// follow it; with click the tab under it becomes the shown page.
void pvFormTabsHover(QWidget* window, const RecordData& record, int32_t x, int32_t y, bool click);

} // namespace korva
