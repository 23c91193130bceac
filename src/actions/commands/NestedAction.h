// Running another command of the action language from inside a command.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// Runs the command of that code with the running action's parameters, record, window,
// variables and step-debug flag, as a nested call; its result is dropped.
void runNestedAction(const ActionContext& c, const QString& code);

} // namespace korva
