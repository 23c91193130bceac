#include "report/RichTextToolbar.h"

namespace korva {

// No window carries a rich-text toolbar yet.
void rtfLayoutToolbar(QWidget*) {}

// Stand-in: with no rich-text toolbar on any window there is nothing to place.
void rtfPlaceToolbar(QWidget*) {}

} // namespace korva
