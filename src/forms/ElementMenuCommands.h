// The element menu's commands: relation grid links, column sorting, quick filters and totals.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Carries out the element menu's command number with its argument (a control index or a field
// id, as text) for the window and record the menu was opened for.
void elsRunMenuCommand(const QString& argument, QWidget* window, RecordData& record, int16_t command);

} // namespace korva
