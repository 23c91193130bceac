// The HTML view of an HTML folder.
#pragma once

namespace korva {

struct VarStore;

// Sets up the content of the current folder when it is an HTML folder.
void frShowHtmlFolder(VarStore& vars);

} // namespace korva
