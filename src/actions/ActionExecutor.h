// Running stored actions: each action code has an executor in one table.
#pragma once

#include "actions/ActionLine.h"

#include <QString>

#include <functional>

class QWidget;

namespace korva {

struct RecordData;
struct VarStore;

using ActionExecutor = std::function<QString(const ActionLine&, RecordData&, QWidget*, VarStore&)>;

// Enters the executor of an action code (compared without regard to case).
void pvRegisterAction(const QString& code, ActionExecutor executor);

// Runs the action of a stored line on the record, window and variables; answers its result.
// A line that is no action, or an action without executor, does nothing and answers "".
QString pvRunActionLine(const QString& line, RecordData& record, QWidget* window, VarStore& vars,
    bool stepDebug, bool flag);

// Unloads the outside libraries that actions have loaded.
void actFreeLibraries();

} // namespace korva
