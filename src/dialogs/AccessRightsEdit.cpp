/*
 * Hands an access string to the dialog function installed through setAccessRightsDialog and copies
 * the result back when that function returns a string.
 */
#include "dialogs/AccessRightsEdit.h"

#include "common/ParamString.h"
#include "dialogs/WindowNotAvailable.h"

namespace korva {

namespace {

AccessRightsDialog& accessRightsDialog()
{
    static AccessRightsDialog dialog;
    return dialog;
}

} // namespace

void setAccessRightsDialog(AccessRightsDialog dialog)
{
    accessRightsDialog() = std::move(dialog);
}

bool suEditAccessRights(QString& access, const QString& parentAccess, const QString& title, const QString& additions,
    const AccessRightsApply& apply)
{
    const QString owner = QStringLiteral("!o");
    // The mark is set before the dialog is looked up, so it stays in the caller's string when no
    // dialog is installed too.
    if (ParGet(access, owner).isEmpty())
        ParSet(access, owner, QStringLiteral("1"));
    if (!accessRightsDialog()) {
        tellWindowNotAvailable(QStringLiteral("Access rights"));
        return false;
    }
    const std::optional<QString> edited = accessRightsDialog()(access, parentAccess, title, additions, apply);
    if (!edited)
        return false;
    access = *edited;
    return true;
}

} // namespace korva
