#include "actions/ActionExecutor.h"

#include <QHash>

namespace korva {

namespace {

QHash<QString, ActionExecutor>& executors()
{
    static QHash<QString, ActionExecutor> table;
    return table;
}

} // namespace

void pvRegisterAction(const QString& code, ActionExecutor executor) { executors().insert(code.toLower(), std::move(executor)); }

QString pvRunActionLine(const QString& line, RecordData& record, QWidget* window, VarStore& vars, bool, bool)
{
    const ActionLine action = pvParseActionLine(line);
    const auto found = executors().constFind(action.Code.toLower());
    if (action.Code.isEmpty() || found == executors().constEnd())
        return {};
    return (*found)(action, record, window, vars);
}

// No action loads outside libraries yet, so there is nothing to unload.
void actFreeLibraries() { }

} // namespace korva
