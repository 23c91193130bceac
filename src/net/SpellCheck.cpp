#include "net/SpellCheck.h"

namespace korva {

// Stand-in: there is no spell checker yet; the control's text is left as it is.
void checkSpelling(QWidget*) { }

} // namespace korva
