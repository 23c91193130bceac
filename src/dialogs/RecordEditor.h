// Opening the record window on a list of stored records.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace korva {

// A window standing in for the record window, for tests of the callers that only need to see
// what would open: the first count records of the list, defaultId first; it returns when done.
using RecordEditorWindow = std::function<void(const std::vector<int32_t>& ids, int32_t count, int32_t defaultId)>;
// Installs the stand-in window; nullptr goes back to the record window.
void setRecordEditorWindow(RecordEditorWindow window);

// Opens the record window modally on the records (nothing for count 0) and returns when it
// is closed. sizeText "width/height" in pixels ("\" also separates them) sizes the window; it
// comes back trimmed with "/". gCurFormWindow is the caller afterwards when the window showed.
void suOpenRecordEditor(QWidget* caller, const std::vector<int32_t>& ids, int32_t count, int32_t defaultId,
    QString& sizeText);

} // namespace korva
