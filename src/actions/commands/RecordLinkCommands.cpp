#include "actions/commands/RecordLinkCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/IdList.h"
#include "actions/ScriptVars.h"
#include "forms/RecordCommands.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <functional>
#include <utility>
#include <vector>

namespace korva {

namespace {

constexpr int32_t fieldLinks = -20;

// Applies the change to each id of the variable's list; the ids it took effect for, joined.
QString applyToVariableIds(ActionContext& context, const std::function<bool(int32_t)>& change)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(pvGetVarValue(context.Vars, context.Action.P[1]), ids, count, QStringLiteral(" "));
    QString done;
    for (int32_t i = 0; i < count; ++i) {
        if (!change(ids[size_t(i)]))
            continue;
        if (!done.isEmpty())
            done += QLatin1Char(' ');
        done += QString::number(ids[size_t(i)]);
    }
    return done;
}

} // namespace

QString actRecordLinks(ActionContext& context)
{
    QString links = qeGetData(context.Record, fieldLinks);
    const QString operation = context.sub(0);
    QString result;
    if (operation.isEmpty() || operation == QLatin1String("add")) {
        result = applyToVariableIds(context, [&links](int32_t id) { return pvAddIdToList(links, id); });
    } else if (operation == QLatin1String("del")) {
        result = applyToVariableIds(context, [&links](int32_t id) { return pvRemoveIdFromList(links, id); });
    } else if (operation == QLatin1String("dea")) {
        result = std::exchange(links, QString());
    } else if (operation == QLatin1String("get")) {
        result = links;
    }
    qeSetData(context.Record, fieldLinks, links, false, QString());
    elsRefreshLinkMenus(context.Form, context.Record);
    return result;
}

} // namespace korva
