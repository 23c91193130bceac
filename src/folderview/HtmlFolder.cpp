#include "folderview/HtmlFolder.h"

namespace korva {

// Stand-in: an HTML folder shows no page.
void frShowHtmlFolder(VarStore&) {}

} // namespace korva
