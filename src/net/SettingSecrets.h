// Secrets of settings texts, such as a mail template's SMTP password: kept in the desktop's
// keyring, the settings holding only a reference to each ("<key>_ref", a name made for the secret
// of that database's template when it is first kept). A machine whose keyring does not answer
// asks the user at first use and keeps the answer in memory for the session; nothing secret is
// written to the settings, and so to the database or to a sharing client.
#pragma once

#include <QString>

namespace korva {

// Secrets by kind (a name such as "smtp_password") and reference (a name made for one secret
// when it is first kept, held by whoever stores the secret's place: a template's settings, an
// action line). Kept in the keyring under the kind and the reference; a keyring that does not
// answer leaves them in this session's memory.

// The secret the reference names, from this session's memory or the keyring, asking nobody;
// "" when none is kept (or the reference is "").
QString keptSecret(const QString& kind, const QString& reference);
// The same; failing it, the user's answer to the prompt, kept for the session and in the
// keyring under the reference. "" when there is no reference or no answer.
QString askedSecret(const QString& kind, const QString& reference, const QString& prompt);
// Keeps the secret under a reference made for it, which it answers.
QString keepNewSecret(const QString& kind, const QString& secret);

// The secret the settings give under the key: a clear value still held there, else the one its
// reference names in this session's memory or in the keyring; failing those, the user's answer
// to the prompt (kept for the session, and in the keyring when it answers). "" when there is none.
QString settingSecret(const QString& settings, const QString& key, const QString& prompt);
// The secret as kept, without asking anybody; "" when none is.
QString keptSettingSecret(const QString& settings, const QString& key);
// Keeps the secret for the settings: they lose any clear value and get the reference; the secret
// goes into the keyring, or into this session's memory when the keyring does not answer. An empty
// secret removes both.
void storeSettingSecret(QString& settings, const QString& key, const QString& secret);
// Moves a clear value of the settings out of them as storeSettingSecret does; true when the
// settings changed.
bool moveSettingSecret(QString& settings, const QString& key);

// The passwords the mail templates of the open database still hold in the clear move out of
// their settings, and the forms are stored without them; true when a template changed. A
// client leaves its forms, the server's, alone.
bool moveClearMailPasswords();

// Forgets the secrets this session keeps in memory.
void forgetSessionSecrets();

} // namespace korva
