#include "dialogs/DialogsState.h"

namespace korva {

DialogsState gDialogsState;

} // namespace korva
