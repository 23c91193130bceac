#include "mainwindow/PasswordChange.h"

#include "common/ParamString.h"
#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "net/NetState.h"
#include "shell/NewPassword.h"
#include "store/CurrentUser.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"

namespace korva {

void changeOwnPassword()
{
    if (gCurUser < 0 || gCurUser >= int32_t(gUsers.size()))
        return;
    // A sharing client holds no verifier of its user (the server sends none): the present
    // password is checked against the one typed at this login.
    const QString before = gNetMode == 2 ? userPasswordVerifier(ParGet(gNetReconnectPar, QStringLiteral("pass")))
                                         : gUsers[size_t(gCurUser)].Password;
    const QString verifier = suAskNewPassword(before, false);
    if (verifier == before)
        return;
    gUsers[size_t(gCurUser)].Password = verifier;
    neSaveHeadOrTell();
    // The server gets the verifier, never the password.
    if (gNetMode == 2) {
        const QChar sep(8);
        netSendDbChange(QStringLiteral("new_pass") + sep + QString::number(gCurUser) + sep + verifier, false);
    }
}

} // namespace korva
