// Opening the record window on a list of stored records.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace korva {

// The record window on the first count records of the list, showing defaultId first; it
// returns when the window has closed.
using RecordEditorWindow = std::function<void(const std::vector<int32_t>& ids, int32_t count, int32_t defaultId)>;
// The record window installs itself here; nullptr goes back to none.
void setRecordEditorWindow(RecordEditorWindow window);

// Opens the record window modally on the records (nothing for count 0) and returns when it
// is closed. sizeText "width/height" in pixels ("\" also separates them) sizes the window; it
// comes back trimmed with "/". gCurFormWindow is the caller afterwards.
void suOpenRecordEditor(QWidget* caller, const std::vector<int32_t>& ids, int32_t count, int32_t defaultId,
    QString& sizeText);

} // namespace korva
