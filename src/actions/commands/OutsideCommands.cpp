/*
 * Passes expanded script parameters to a function of an outside library or to another program's
 * window.
 */
#include "actions/commands/OutsideCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/OutsideLibraries.h"
#include "actions/commands/WindowMessages.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"

namespace korva {

namespace {

int32_t roundedNumber(const QString& text) { return repRoundToLong(mathSafeVal(text, true)); }

} // namespace

QString actDll(ActionContext& c)
{
    return actCallDll(c.expanded(0), c.expanded(1), c.expanded(2), c.expanded(3));
}

QString actSendMsg(ActionContext& c)
{
    const QString window = c.expandedTrimmed(0);
    const int32_t first = roundedNumber(c.expanded(2));
    // P3 is a number for both kinds of message, but P4 is rounded to one only for the user
    // message; the copy-data message carries it as text.
    if (c.sub(1) == QLatin1String("cop"))
        winSendCopyData(window, first, c.expanded(3));
    else
        winSendUserMessage(window, first, roundedNumber(c.expanded(3)));
    return QStringLiteral("0");
}

} // namespace korva
