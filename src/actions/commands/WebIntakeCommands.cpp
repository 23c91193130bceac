#include "actions/commands/WebIntakeCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/CommandWindowsLink.h"
#include "net/WebPageGet.h"
#include "store/StripTags.h"

namespace korva {

namespace {

const QString nothing = QStringLiteral("0");

} // namespace

QString actGetWeb(ActionContext& c)
{
    const int16_t browser = c.sub(2) == QLatin1String("wb1") ? 1 : 0;
    QString failure;
    QString text = ieWebPageGet(c.expanded(0), browser, QString(), &failure);
    // A page the transfer could not read fails the script; an empty page is "nothing came back".
    if (browser == 0 && !failure.isEmpty())
        throw ActionFailure{failure};
    if (text.isEmpty())
        return nothing;
    if (c.sub(1) == QLatin1String("txt"))
        text = ieStripTags(text);
    if (c.Action.Code != QLatin1String("import_web"))
        return text;
    commandWindowsLink().parseByKeywords(text, c.Record);
    return nothing;
}

QString actHttpRequest(ActionContext& c) { return ieWebPageGet(c.expanded(0), 1, c.expanded(1)); }

} // namespace korva
