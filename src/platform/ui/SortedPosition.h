// Where a new item goes in a sorted list (combo and list boxes).
#pragma once

#include <QString>

#include <functional>

namespace korva::ui {

// The index before which `text` keeps a case-insensitively sorted list sorted; after equal items.
int sortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text);

} // namespace korva::ui
