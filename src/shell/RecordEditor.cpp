// Stand-in: the record window is not built yet. The launcher hands the records to the window
// installed with setRecordEditorWindow; with none installed, nothing is shown.
#include "shell/RecordEditor.h"

#include "forms/CurrentFormWindow.h"

#include <utility>

namespace korva {

namespace {

RecordEditorWindow& installedWindow()
{
    static RecordEditorWindow window;
    return window;
}

} // namespace

void setRecordEditorWindow(RecordEditorWindow window) { installedWindow() = std::move(window); }

void suOpenRecordEditor(QWidget* caller, const std::vector<int32_t>& ids, int32_t count, int32_t defaultId,
    QString& sizeText)
{
    if (count <= 0 || ids.empty())
        return;
    sizeText = sizeText.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (const RecordEditorWindow& window = installedWindow())
        window(ids, std::min<int32_t>(count, int32_t(ids.size())), defaultId);
    gCurFormWindow = caller;
}

} // namespace korva
