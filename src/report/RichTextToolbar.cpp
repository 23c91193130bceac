#include "report/RichTextToolbar.h"

namespace korva {

// No window carries a rich-text toolbar yet.
void rtfLayoutToolbar(QWidget*) {}

} // namespace korva
