/*
 * Logs a user in when a database is opened: by a cached import login, directly as the first user,
 * or by name and password. The ways that succeed all end in loggedIn, which sets the current user
 * and group and then loads the rights.
 */
#include "store/Login.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ImportSource.h"
#include "store/PasswordVerifier.h"
#include "store/SessionLink.h"
#include "store/StoreState.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

namespace korva {

namespace {

// The path is part of the key, so each database remembers its own last user.
QString lastUserKey(const QString& dbPath) { return dbPath + QStringLiteral("*log"); }

// The user the name names, when active, not logged in already and the password matches
// (letter case does not count in the password); -1 otherwise.
int32_t matchingUser(const QString& name, const QString& password)
{
    const int32_t index = neUserIndexByName(name);
    const UserDef* user = userAtIndex(index);
    if (user && user->Active == 1 && !user->LoggedIn && userPasswordMatches(*user, password))
        return index;
    return -1;
}

// Needs a valid user index. The current user and group are set before the rights are loaded and
// the menus adjusted, since both depend on who is logged in.
bool loggedIn(const QString& dbPath, int32_t userIndex)
{
    UserDef& user = gDatabase.users[size_t(userIndex)];
    if (gImportSourceOpen) {
        ParSet(gStoreState.importLoginCache, dbPath + QStringLiteral("*l"), user.Name);
        ParSet(gStoreState.importLoginCache, dbPath + QStringLiteral("*i"), QString::number(userIndex));
    }
    gCurUser = userIndex;
    gDatabase.curGroup = user.GroupIndex;
    // From here on matchingUser turns this user down for a second login.
    user.LoggedIn = -1;
    user.Password = upgradedPasswordVerifier(user.Password);
    neLoadAbilities();
    sessionLink().applyMenuRights();
    return true;
}

} // namespace

bool neLogin(const QString& dbPath, const QString& userName, const QString& password)
{
    const UserDef* first = userAtIndex(0);
    if (!first)
        return false;
    // The cached name only shows that an entry exists; the index selects the user. If no user has
    // that index, the normal login follows.
    if (gImportSourceOpen && !ParGet(gStoreState.importLoginCache, dbPath + QStringLiteral("*l")).isEmpty()) {
        const int32_t cached = ParGetNum(gStoreState.importLoginCache, dbPath + QStringLiteral("*i"));
        if (userAtIndex(cached))
            return loggedIn(dbPath, cached);
    }
    // A first user without a password is logged in without a dialog, unless the database or the
    // program state demands one.
    if (first->Password.isEmpty() && ParGetNum(gDbHead.Params, QStringLiteral("login_show_always")) == 0
        && !gStoreState.forceLogin)
        return loggedIn(dbPath, 0);

    QString name = userName;
    QString typed = password;
    // A name given by the caller is tried silently once; without one the dialog starts with the
    // remembered user and an empty password.
    bool silent = !name.isEmpty();
    if (!silent) {
        name = ParGet(gProgram.settingsPar, lastUserKey(dbPath));
        typed.clear();
    }
    for (;;) {
        if (!sessionLink().askLogin(name, typed, silent))
            return false;
        // Cleared after the first try, so that a wrong name or password brings up the dialog
        // instead of repeating the same values for ever.
        silent = false;
        const int32_t match = matchingUser(name, typed);
        if (match < 0) {
            suMsgBox(txGetText(2479, 0), MsgBoxExclamation);
            continue;
        }
        // A user whose group is missing has no rights to log in with.
        const GroupDef* group = groupAtIndex(gDatabase.users[size_t(match)].GroupIndex);
        // Ends the login rather than asking again, as the name and password were right.
        if (!group || group->Level == 0) {
            suMsgBox(txGetText(2473, 0), MsgBoxOkOnly | MsgBoxExclamation);
            return false;
        }
        // Remembered only after all checks, so a failed try does not replace the last user.
        ParSet(gProgram.settingsPar, lastUserKey(dbPath), gDatabase.users[size_t(match)].Name);
        return loggedIn(dbPath, match);
    }
}

} // namespace korva
