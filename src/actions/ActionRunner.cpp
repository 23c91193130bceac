#include "actions/ActionRunner.h"

#include "shell/Log.h"

namespace korva {

// The action language is not built yet: a list with actions is logged, not run.
void pvRunActionLineSimple(const QString& actions)
{
    if (!actions.isEmpty())
        txWriteLogLine(QStringLiteral("Action list not run: the action language is not available"), QStringLiteral("warning"));
}

} // namespace korva
