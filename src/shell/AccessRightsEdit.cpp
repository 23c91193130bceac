#include "shell/AccessRightsEdit.h"

#include "common/ParamString.h"

namespace korva {

bool suEditAccessRights(
    QString& access, const QString& parentAccess, const QString& title, const QString& additions)
{
    const QString owners = QStringLiteral("!o");
    if (ParGet(access, owners).isEmpty())
        ParSet(access, owners, QStringLiteral("1"));
    // Stand-in: the access-levels page of the settings dialog is not built yet; the settings are
    // left as they are, as a cancelled dialog leaves them.
    Q_UNUSED(parentAccess);
    Q_UNUSED(title);
    Q_UNUSED(additions);
    return false;
}

} // namespace korva
