#include "shell/WindowLinks.h"

#include "actions/StoreScripts.h"
#include "dialogs/SessionWindows.h"
#include "dialogs/StoreDevices.h"
#include "folderview/RecordViewWindows.h"
#include "net/StoreSharing.h"
#include "query/StoreFormulas.h"

namespace korva {

void installWindowLinks()
{
    installRecordViewWindows();
    installStoreScripts();
    installStoreSharing();
    installSessionWindows();
    installStoreFormulas();
    installStoreDevices();
}

} // namespace korva
