#include "reportdesigner/AreaForm.h"

namespace korva {

// Stand-in: the style tree, the style commands and the style options do nothing until built.
void AreaForm::FillStyleList(int32_t, bool) { }
void AreaForm::AddStyleNodes(int16_t) { }
void AreaForm::OpenArea(int32_t, bool) { }
void AreaForm::CloneStyle() { }
void AreaForm::DeleteStyle() { }
void AreaForm::ShowRSOptions(int16_t) { }
void AreaForm::SetRepOpts() { }

} // namespace korva
