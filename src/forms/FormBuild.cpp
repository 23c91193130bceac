#include "forms/FormBuild.h"

namespace korva {

// Stand-in: no element controls are built yet.
void frSet(QWidget*, int16_t, bool) {}

// Stand-in: the controls keep their tab order.
void frApplyTabOrder(QWidget*, bool) {}

// Stand-in: the canvas keeps its background.
void frPaintFormBack(ui::PictureBox*) {}

// Stand-in: element ids are not checked yet.
void frCheckDuplicateIds(int16_t) {}

// Stand-in: the controls keep their stacking order.
void frApplyZOrder(QWidget*, int16_t) {}

// Stand-in: the canvas is shown as it is.
void frShowCanvas(QWidget*, int16_t, bool) {}

// Stand-in: the focus stays where it is.
void frFocusFirstElement() {}

} // namespace korva
