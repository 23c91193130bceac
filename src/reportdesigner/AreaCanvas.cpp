#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: the canvas, its rulers, scroll bars and grips are not made or drawn until built.
void AreaForm::buildCanvas() { }
void AreaForm::DrawArea() { }
void AreaForm::LayoutCanvas() { }
void AreaForm::PlaceHandles() { }
void AreaForm::PlaceAreaBars() { }
void AreaForm::PlaceAreaScroll() { }
void AreaForm::BorderPartPic_MouseUp(int16_t) { }

} // namespace korva
