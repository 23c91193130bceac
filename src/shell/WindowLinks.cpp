#include "shell/WindowLinks.h"

#include "actions/StoreScripts.h"
#include "dialogs/SessionWindows.h"
#include "dialogs/StorePictures.h"
#include "folderview/RecordViewWindows.h"
#include "net/StoreSharing.h"
#include "query/StoreFormulas.h"
#include "report/StorePrinter.h"
#include "querywindows/FormulaHostWindows.h"
#include "querywindows/SelectionLinkWindows.h"

namespace korva {

void installWindowLinks()
{
    installRecordViewWindows();
    installStoreScripts();
    installStoreSharing();
    installSessionWindows();
    installStoreFormulas();
    installStorePrinter();
    installStorePictures();
    installFormulaHostWindows();
    installSelectionLinkWindows();
}

} // namespace korva
