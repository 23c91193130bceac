// The database's user functions: named action lines with parameter settings.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct UserFunction {
    int32_t Id = 0;
    QString Name;
    QString Code;    // the action line it runs
    QString Params;  // "parn", "parname" + i, "pardesc" + i, "retval", "retdesc"
};

extern std::vector<UserFunction> gUserFuncs;

} // namespace korva
