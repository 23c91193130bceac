#include "dialogs/RecordEditor.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/RecordWindows.h"
#include "dialogs/SmallServices.h"
#include "forms/UpdateBatch.h"
#include "query/CurrentFormWindow.h"
#include "records/RecordForm.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/ValueType.h"

#include <memory>
#include <utility>

namespace korva {

namespace {

RecordEditorWindow& installedWindow()
{
    static RecordEditorWindow window;
    return window;
}

// "width/height" in pixels; a side that is missing is left as it is, a text that is no number
// gives 0.
void applySizeText(RecordForm& window, QString& sizeText)
{
    sizeText = sizeText.trimmed();
    glReplaceNoCase(sizeText, QStringLiteral("\\"), QStringLiteral("/"), false);
    if (!sizeText.contains(QLatin1Char('/')))
        return;
    // "800\600" has become "800/600" by now; at 15 twips per pixel that sets a width of 12000 and
    // a height of 9000.
    const QStringList parts = sizeText.split(QLatin1Char('/'));
    window.setWidth(suNotNegative(mathSafeVal(parts.value(0), true)) * gProgram.twipsPerPixelX);
    if (parts.size() > 1)
        window.setHeight(suNotNegative(mathSafeVal(parts.value(1), true)) * gProgram.twipsPerPixelY);
}

} // namespace

void setRecordEditorWindow(RecordEditorWindow window) { installedWindow() = std::move(window); }

void suOpenRecordEditor(QWidget* caller, const std::vector<int32_t>& ids, int32_t count, int32_t defaultId,
    QString& sizeText)
{
    if (count <= 0 || ids.empty())
        return;
    // The count may not exceed the list's length, since the window is given both.
    count = std::min<int32_t>(count, int32_t(ids.size()));
    if (const RecordEditorWindow& standIn = installedWindow()) {
        sizeText = sizeText.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        standIn(ids, count, defaultId);
        gCurFormWindow = caller;
        return;
    }
    int16_t formIndex = 0;
    // If the first record is not visible it is not loaded, and form index 0 is used; an unknown
    // form also ends up as 0.
    if (neRecordVisible(ids[0])) {
        RecordData first;
        (void)neLoadQeRec(ids[0], first, false, false); // neRecordVisible checked it just before
        formIndex = std::max<int16_t>(frFormIndex(first.FormId), 0);
    }
    auto fresh = std::make_unique<RecordForm>();
    RecordForm* window = nullptr;
    // The window to use comes back in the last argument and need not be the fresh one, so the code
    // below works on window and leaves fresh for the clean-up.
    suGetRecordWindow(formIndex, fresh.get(), window);
    // When the window does not accept the records, nothing is shown, and sizeText and
    // gCurFormWindow stay as they were.
    if (window->InitRecsEdit(ids, count, defaultId)) {
        frFlushUpdateBatch();
        applySizeText(*window, sizeText);
        // Set before the modal Show, so code running while the window is open sees it as the
        // current one; the caller is put back once Show returns.
        gCurFormWindow = window;
        window->Show(true);
        gCurFormWindow = caller;
    }
    // Done whether or not a window was shown, and before the unique_ptr deletes the form.
    fresh->unload();
}

} // namespace korva
