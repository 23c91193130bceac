#include "designer/model/PanelLoad.h"

namespace korva {

// Stand-in: the panel is not filled.
void edLoadPropertyPanel() {}

// Stand-in: nothing is stored.
void edStorePropertyPanel() {}

// Stand-in: mode 4, the mode of new elements.
int16_t edReadHScaleMode() { return 4; }

// Stand-in: mode 4, the mode of new elements.
int16_t edReadVScaleMode() { return 4; }

// Stand-in: the row keeps its visibility.
void glShowEventRow(int16_t, bool) {}

} // namespace korva
