// Stand-in: the form engine that shows only the elements of one part is not built yet; switching
// the part records it as the window's shown part and redraws the tab strip.
#include "forms/FormPartSwitch.h"

#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"

namespace korva {

void frSetPart(QWidget* window, const RecordData& record, int32_t part, bool)
{
    formWindowState(window).FormFormPart = part;
    pvDrawFormTabs(window, record);
}

} // namespace korva
