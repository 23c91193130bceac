#include "mainwindow/PasswordChange.h"

#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "dialogs/NewPassword.h"
#include "net/DbChangeSend.h"
#include "net/NetState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"
#include "store/WriteFailure.h"

namespace korva {

void changeOwnPassword()
{
    if (gCurUser < 0 || gCurUser >= int32_t(gDatabase.users.size()))
        return;
    // A sharing client holds no verifier of its user (the server sends none): the present
    // password is checked against the one typed at this login.
    const QString before = gNetMode == 2
        ? userPasswordVerifier(ParGet(gNetState.netReconnectPar, QStringLiteral("pass")))
        : gDatabase.users[size_t(gCurUser)].Password;
    const QString verifier = suAskNewPassword(before, false);
    if (verifier == before)
        return;
    // A password that cannot be saved is not taken: the next login needs the stored one.
    const QString stored = gDatabase.users[size_t(gCurUser)].Password;
    gDatabase.users[size_t(gCurUser)].Password = verifier;
    if (!neStoredOrTold(neSaveHead(gDbHead))) {
        gDatabase.users[size_t(gCurUser)].Password = stored;
        return;
    }
    // The server gets the verifier, never the password; on a client this message is the only
    // save of it.
    if (gNetMode == 2) {
        const QChar sep(8);
        if (!neStoredOrTold(
                netSendDbChange(QStringLiteral("new_pass") + sep + QString::number(gCurUser) + sep + verifier, false)))
            gDatabase.users[size_t(gCurUser)].Password = stored;
    }
}

} // namespace korva
