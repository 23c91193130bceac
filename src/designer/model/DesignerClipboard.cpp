#include "designer/model/DesignerClipboard.h"

#include "store/FormDef.h"

namespace korva {

int16_t gClipboardCount = 0;

// Stand-in: nothing is gathered.
void edGatherSelection(std::vector<ElementDef>&, std::vector<QString>&) {}

// Stand-in: nothing is copied.
void edCopySelection() {}

// Stand-in: nothing is cut.
void edCutSelection() {}

// Stand-in: nothing is deleted.
void edDeleteSelection() {}

// Stand-in: nothing is pasted.
void edPasteClipboard() {}

// Stand-in: nothing is deleted.
void edDeleteElement(int16_t, int16_t&) {}

} // namespace korva
