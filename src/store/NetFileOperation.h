// Stored-file operations a sharing client asks of its server.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Operation 1 adds the file as a new element, 2 replaces an element's content, 3 deletes it.
// Called until result is 0 or more: a negative result is minus the percentage done; a positive
// final result is the element id (1 and 2) or success (3).
void ffnFileOperation(int16_t operation, const QString& path, int32_t& elementId, int32_t& result);

} // namespace korva
