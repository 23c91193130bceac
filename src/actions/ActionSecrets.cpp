/*
 * Moves passwords between action lines and the keyring. placeOf picks by action code the pair of
 * functions that read and write the password's place, and actions without such a place are left
 * alone. Keeping a password writes its reference to P4 and empties the place; showing and filling
 * put it back into the action the caller holds. For whole scripts, pvScriptWithoutClearSecrets and
 * lineWithoutClearSecret call each other down through the nested ones.
 */
#include "actions/ActionSecrets.h"

#include "actions/OutsideDb.h"
#include "actions/StoredScript.h"
#include "net/SettingSecrets.h"

#include <vector>

namespace korva {

namespace {

const QString secretKind = QStringLiteral("script_password");
constexpr size_t referenceSlot = 3; // P4

// Where an action's password sits in its line.
struct SecretPlace {
    QString (*get)(const ActionLine&);
    // Writing an empty text must leave get answering empty, since pvKeepActionSecret clears the
    // place this way.
    void (*put)(ActionLine&, const QString&);
};

QString ftpPassword(const ActionLine& a)
{
    // Only the first colon separates, so a password may contain more of them: "login:a:b" gives
    // "a:b".
    const qsizetype colon = a.P[1].indexOf(u':');
    return colon < 0 ? QString() : a.P[1].mid(colon + 1);
}

void putFtpPassword(ActionLine& a, const QString& secret)
{
    const qsizetype colon = a.P[1].indexOf(u':');
    // The colon stays even for an empty password; without it a later call would find no place to
    // put the password back.
    if (colon >= 0)
        a.P[1] = a.P[1].left(colon + 1) + secret;
}

QString openPassword(const ActionLine& a)
{
    return a.P[2];
}
void putOpenPassword(ActionLine& a, const QString& secret)
{
    a.P[2] = secret;
}

QString connectPassword(const ActionLine& a)
{
    return outsideConnectPassword(a.P[0]);
}
void putConnectPassword(ActionLine& a, const QString& secret)
{
    a.P[0] = outsideConnectWithPassword(a.P[0], secret);
}

const SecretPlace* placeOf(const ActionLine& action)
{
    // Static, because the caller gets a pointer that must outlive this call.
    static const SecretPlace ftp { ftpPassword, putFtpPassword };
    static const SecretPlace open { openPassword, putOpenPassword };
    static const SecretPlace connect { connectPassword, putConnectPassword };
    if (action.Code == QLatin1String("ftp_up") || action.Code == QLatin1String("ftp_del"))
        return &ftp;
    if (action.Code == QLatin1String("opendb"))
        return &open;
    if (action.Code == QLatin1String("export_start"))
        return &connect;
    return nullptr;
}

// The line with its password, when it holds one in place, moved to the keyring.
QString lineWithoutClearSecret(const QString& line, int32_t& moved)
{
    ActionLine action = pvParseActionLine(line);
    // Scripts go back to pvScriptWithoutClearSecrets and other actions are handled here, so each
    // call between the two goes one level deeper and the recursion ends.
    if (action.Code == QLatin1String("script"))
        return pvScriptWithoutClearSecrets(line, moved);
    if (!pvKeepActionSecret(action))
        return line;
    // Called without a shown password, pvKeepActionSecret answers true only if one was in place,
    // so this counts passwords and not cleared references.
    ++moved;
    return pvBuildActionLine(action);
}

} // namespace

QString pvActionClearSecret(const ActionLine& action)
{
    const SecretPlace* place = placeOf(action);
    return place ? place->get(action) : QString();
}

QString pvShowActionSecret(ActionLine& action)
{
    const SecretPlace* place = placeOf(action);
    if (!place)
        return {};
    // A password still in the line wins; the keyring is read only for an empty place.
    if (place->get(action).isEmpty())
        place->put(action, keptSecret(secretKind, action.P[referenceSlot]));
    return place->get(action);
}

bool pvKeepActionSecret(ActionLine& action, const QString& shown)
{
    const SecretPlace* place = placeOf(action);
    if (!place)
        return false;
    const QString secret = place->get(action);
    QString& reference = action.P[referenceSlot];
    if (secret.isEmpty()) {
        // If no password was shown, an empty place is not taken as a deletion, so the reference in
        // P4 survives.
        if (shown.isEmpty() || reference.isEmpty())
            return false;
        reference.clear();
        return true;
    }
    if (secret != shown || reference.isEmpty())
        reference = keepNewSecret(secretKind, secret);
    // Done last, so the line holds the password until keepNewSecret has returned.
    place->put(action, QString());
    return true;
}

void pvFillActionSecret(ActionLine& action, const QString& prompt)
{
    // A line with neither password nor reference is left as it is, without asking the user.
    const SecretPlace* place = placeOf(action);
    if (place && place->get(action).isEmpty() && !action.P[referenceSlot].isEmpty())
        place->put(action, askedSecret(secretKind, action.P[referenceSlot], prompt));
}

QString pvScriptWithoutClearSecrets(const QString& value, int32_t& moved)
{
    ActionLine script = pvParseActionLine(value);
    std::vector<ScriptLine> lines;
    if (script.Code != QLatin1String("script"))
        return lineWithoutClearSecret(value, moved);
    if (!pvParseScript(script.P[0], lines))
        return value;
    const int32_t before = moved;
    // Commented-out lines are included, as their text can hold a password just like an active
    // line.
    for (ScriptLine& line : lines)
        if (line.Tip == ScriptLineKind::Action || line.Tip == ScriptLineKind::CommentedOut)
            line.Text = lineWithoutClearSecret(line.Text, moved);
    // The original text is returned rather than a rebuilt one, so a script without passwords in
    // place stays exactly as stored.
    if (moved == before)
        return value;
    script.P[0] = pvBuildScript(int32_t(lines.size()), lines);
    return pvBuildActionLine(script);
}

} // namespace korva
