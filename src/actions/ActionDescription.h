// An action in words, built from the catalogue and the parameters: the script editor's line
// list, the executor's stack of running actions and the "Action: " line of script errors.
#pragma once

#include "store/ActionLine.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// The description of a stored action line. Secrets (a database password, an FTP password)
// are shown masked.
QString pvDescribeAction(const QString& line);
// The call of the user function at that index: its name and, in parentheses, its arguments
// (as many as its "parn" setting says) from parameter firstArg (1 = P1) on, each in double
// quotes; "Unknown User Function" for an index below 0.
QString pvDescribeUserFuncCall(int32_t index, int32_t firstArg, const std::array<QString, actionParamSlots>& P);

} // namespace korva
