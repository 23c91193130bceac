/*
 * Enters the commands for finding, selecting and stepping through records, for tabs and for fields
 * into the caller's command table under their script words. Most functions are entered directly,
 * but the first, previous, next and last commands share actStepRecords and differ only in the
 * RecordStep that step() fixes for them.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/commands/ElementCommands.h"
#include "actions/commands/FormPageCommands.h"
#include "actions/commands/RecordSelectionCommands.h"
#include "actions/commands/RecordStepCommands.h"

namespace korva {

namespace {

// The table takes functions of the context alone, so the second argument is bound here. It is
// captured by value and stays valid after this call returns: "nextrec" becomes actStepRecords(c,
// stepNext).
ActionCommand step(RecordStep s)
{
    return [s](ActionContext& c) { return actStepRecords(c, s); };
}

} // namespace

void addNavigationCommands(CommandMap& table)
{
    table.insert(QStringLiteral("find"), actFind);
    table.insert(QStringLiteral("showrec"), actShowRec);
    table.insert(QStringLiteral("selrec"), actSelRec);
    table.insert(QStringLiteral("selrec_rule"), actSelRecRule);
    table.insert(QStringLiteral("selall"), actSelAll);
    table.insert(QStringLiteral("sort"), actSort);
    table.insert(QStringLiteral("firstrec"), step(stepFirst));
    table.insert(QStringLiteral("prevrec"), step(stepPrevious));
    table.insert(QStringLiteral("nextrec"), step(stepNext));
    table.insert(QStringLiteral("lastrec"), step(stepLast));
    table.insert(QStringLiteral("navrec"), actNavRec);
    table.insert(QStringLiteral("historyb"), actHistoryBack);
    table.insert(QStringLiteral("historyf"), actHistoryForward);
    table.insert(QStringLiteral("tabprev"), actTabPrev);
    table.insert(QStringLiteral("tabnext"), actTabNext);
    table.insert(QStringLiteral("tabsel"), actTabSel);

    table.insert(QStringLiteral("fieldaction"), actFieldAction);
    table.insert(QStringLiteral("openchangeel"), actOpenChangeEl);
    table.insert(QStringLiteral("navfield"), actNavField);
    table.insert(QStringLiteral("spellcheck"), actSpellCheck);
    table.insert(QStringLiteral("mmrcell"), actMmrCell);
    table.insert(QStringLiteral("refresh"), actRefresh);
}

} // namespace korva
