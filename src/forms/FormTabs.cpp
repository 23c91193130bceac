// Stand-in: no window draws form-page tabs yet, so there is neither a tab to draw nor one to hover.
#include "forms/FormTabs.h"

namespace korva {

void pvDrawFormTabs(QWidget*, const RecordData&) {}

void pvFormTabsHover(QWidget*, const RecordData&, int32_t, int32_t, bool) {}

} // namespace korva
