// The form-page tabs above a record's form.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Redraws the window's form-page tabs for the record (a page's visibility may follow its values).
void pvDrawFormTabs(QWidget* window, const RecordData& record);
// The pointer at (x, y) pixels over the window's tab strip: with click the tab under it becomes
// the shown page, else only the hot tab and its tool tip follow.
void pvFormTabsHover(QWidget* window, const RecordData& record, int32_t x, int32_t y, bool click);

} // namespace korva
