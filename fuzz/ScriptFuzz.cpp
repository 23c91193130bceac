// Scripts: compiled and run with a step limit, so that a loop without end stops.
#include "FuzzTargets.h"

#include "platform/vbscript/Script.h"

namespace korva::fuzz {

void runScript(const uint8_t* data, size_t size)
{
    vbscript::Script script;
    script.setStepLimit(20'000);
    script.setMaxCallDepth(64);
    script.execute(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
}

} // namespace korva::fuzz
