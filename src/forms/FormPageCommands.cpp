/*
 * Moves the form in the action's window to another page, one step at a time or by a page code. The
 * commands work out a zero-based part index from the page count of the record's form and hand it
 * to frSetPart, which fills and redraws the window. They return "0" whether or not the page
 * changed.
 */
#include "forms/FormPageCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/FormParts.h"
#include "actions/commands/NestedAction.h"
#include "common/SafeVal.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "platform/ui/Application.h"
#include "store/FormDef.h"

namespace korva {

namespace {

// The pages of the record's form; 0 when the record has no form.
int32_t pageCount(const ActionContext& c) { return c.FormIndex >= 0 ? formPartCount(formAt(c.FormIndex)) : 0; }

int32_t shownPage(const ActionContext& c) { return formWindowState(c.Form).FormFormPart; }

} // namespace

QString actTabPrev(ActionContext& c)
{
    // Both steps wrap round: with three pages, going back from 0 gives 2. A form without pages is
    // left alone, as the wrap would give part -1.
    const int32_t count = pageCount(c);
    if (count > 0)
        frSetPart(c.Form, c.Record, shownPage(c) == 0 ? count - 1 : shownPage(c) - 1, false);
    return QStringLiteral("0");
}

QString actTabNext(ActionContext& c)
{
    const int32_t count = pageCount(c);
    if (count > 0)
        frSetPart(c.Form, c.Record, shownPage(c) >= count - 1 ? 0 : shownPage(c) + 1, false);
    return QStringLiteral("0");
}

QString actTabSel(ActionContext& c)
{
    const QString page = c.sub(0);
    if (page.isEmpty() || page == QLatin1String("na1")) {
        runNestedAction(c, QStringLiteral("tabprev"));
        return QStringLiteral("0");
    }
    if (page == QLatin1String("na2")) {
        runNestedAction(c, QStringLiteral("tabnext"));
        return QStringLiteral("0");
    }
    // "pg3" shows the third page; a third character that is no digit names no page.
    const auto index = int32_t(mathSafeVal(page.mid(2, 1), true)) - 1;
    // With three pages, "pg3" gives index 2 and is shown, while "pg4" gives 3 and only beeps.
    if (index < pageCount(c))
        frSetPart(c.Form, c.Record, index, false);
    else
        ui::Beep();
    return QStringLiteral("0");
}

void installFormPageCommands()
{
    registerAction(QStringLiteral("tabprev"), actTabPrev);
    registerAction(QStringLiteral("tabnext"), actTabNext);
    registerAction(QStringLiteral("tabsel"), actTabSel);
}

} // namespace korva
