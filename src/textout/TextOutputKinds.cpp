#include "textout/TextOutputKinds.h"

namespace korva {

// Stand-in: the presets file that names the kinds and their parts is not read yet
// (ieLoadTextOutputPresets), so the list stays empty and the part pickers find no parts.
std::vector<TextOutputKind> gTextOutputKinds;
int16_t gTextOutputKindCount = 0;

} // namespace korva
