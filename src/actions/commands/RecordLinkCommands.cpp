#include "actions/commands/RecordLinkCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/commands/CommandWindowsLink.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace korva {

namespace {

constexpr int32_t fieldLinks = -20;

// The ids of the record-id list in the variable P2; false, after a script error, when the
// variable holds a text that is no such list.
bool variableIds(ActionContext& context, std::vector<int32_t>& ids)
{
    const QString text = pvGetVarValue(context.Vars, context.Action.P[1]);
    int32_t count = 0;
    pvParseIdList(text, ids, count, QStringLiteral(" "));
    ids.resize(size_t(count));
    if (std::all_of(ids.begin(), ids.end(), [](int32_t id) { return id > 0; }))
        return true;
    pvLogScriptError(QStringLiteral("The variable \"%1\" holds no list of record ids: %2").arg(context.Action.P[1], text));
    return false;
}

// Applies the change to each id of the variable's list; the ids it took effect for, joined.
QString applyToIds(const std::vector<int32_t>& ids, const std::function<bool(int32_t)>& change)
{
    QString done;
    for (const int32_t id : ids) {
        if (!change(id))
            continue;
        if (!done.isEmpty())
            done += QLatin1Char(' ');
        done += QString::number(id);
    }
    return done;
}

} // namespace

QString actRecordLinks(ActionContext& context)
{
    QString links = qeGetData(context.Record, fieldLinks);
    const QString operation = context.sub(0);
    const bool adding = operation.isEmpty() || operation == QLatin1String("add");
    std::vector<int32_t> ids;
    if ((adding || operation == QLatin1String("del")) && !variableIds(context, ids))
        return {};
    QString result;
    if (adding) {
        result = applyToIds(ids, [&links](int32_t id) { return pvAddIdToList(links, id); });
    } else if (operation == QLatin1String("del")) {
        result = applyToIds(ids, [&links](int32_t id) { return pvRemoveIdFromList(links, id); });
    } else if (operation == QLatin1String("dea")) {
        result = std::exchange(links, QString());
    } else if (operation == QLatin1String("get")) {
        result = links;
    }
    if (!qeSetData(context.Record, fieldLinks, links, false, QString()))
        return {};
    commandWindowsLink().refreshLinkMenus(context.Form, context.Record);
    return result;
}

} // namespace korva
