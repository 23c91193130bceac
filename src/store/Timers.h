// Timed events and user functions of the action language, as the database keeps them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct TimerDef {
    int32_t Id = 0;
    QString Name;
    int16_t Enabled = 0; // Boolean
    QString Params;      // "per" 0 at opening, 4 at closing, ...
    QString Script;
    QString LastRun;     // when the timer last ran; "" before its first run
};

struct UserFunction {
    int32_t Id = 0;
    QString Name;
    QString Code; // action text
    QString Params;
};

// Indexed from 0.
extern std::vector<TimerDef>& gTimers;
extern int16_t& gTimerCount;
extern int32_t& gNextTimerId;
extern std::vector<UserFunction>& gUserFuncs;
extern int16_t& gUserFuncCount;
extern int32_t& gNextUserFuncId;

} // namespace korva
