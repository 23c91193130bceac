/*
 * Stands between callers and the wizard window: a page must first pass its checks, then the
 * installed function shows it and its answer is returned. That function is kept in a static that
 * stays empty until setWizardWindow is called.
 */
#include "dialogs/WizardLaunch.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "net/DbAction.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/UserRights.h"

namespace korva {

namespace {

constexpr int32_t maxForms = 255;

WizardWindow& wizardWindow()
{
    static WizardWindow window;
    return window;
}

bool pageAllowed(int16_t page)
{
    // The first check that fails ends the function, so the later ones are not run.
    if ((page == 1 || page == 3 || page == 8) && !netRequireLocal(false))
        return false;
    if ((page == 1 || page == 3 || page == 4 || page == 8 || page == 9) && !neIsAdmin(true))
        return false;
    // With 254 forms the page still opens, with 255 it is refused.
    if (page == wizardNewFormPage && gDatabase.head.FormCount >= maxForms) {
        suMsgBox(txGetText(810, 0) + QString::number(maxForms + 1) + txGetText(810, 1), MsgBoxOkOnly | MsgBoxCritical);
        return false;
    }
    return true;
}

} // namespace

void setWizardWindow(WizardWindow window) { wizardWindow() = std::move(window); }

bool suOpenWizardPage(int16_t page, QString& params, QString& tag)
{
    if (!pageAllowed(page))
        return false;
    // Calling an empty std::function would throw, so this is tested first; params and tag stay
    // unchanged.
    if (!wizardWindow()) {
        txLogEvent(QStringLiteral("The task wizard is not available; page %1 was not opened.").arg(page),
            QStringLiteral("warning"), true);
        return false;
    }
    return wizardWindow()(page, params, tag);
}

} // namespace korva
