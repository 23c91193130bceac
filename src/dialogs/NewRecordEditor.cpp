#include "dialogs/NewRecordEditor.h"

#include "dialogs/RecordWindows.h"
#include "query/CurrentFormWindow.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/NewRecord.h"

#include <memory>

namespace korva {

// Each window reports its own outcome: a record window opened and cancelled from inside this
// one does not make this new record count as cancelled.
void suOpenNewRecordEditor(int32_t recordId, int16_t formIndex)
{
    auto fresh = std::make_unique<RecordForm>();
    RecordForm* window = nullptr;
    suGetRecordWindow(formIndex, fresh.get(), window);
    if (window->InitNewRec(recordId)) {
        QWidget* const before = gCurFormWindow;
        gCurFormWindow = window;
        window->Show(true);
        gCurFormWindow = before;
    }
    gDatabase.newRecordCancelled = window->NewRecordCancelled ? -1 : 0;
    fresh->unload();
}

} // namespace korva
