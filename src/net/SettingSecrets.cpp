/*
 * Finds, asks for and stores secrets under a keyring name built from a kind and a reference. Reads
 * try the session's memory before the keyring, and writes go to both, so one answer serves the
 * whole session. The settings functions sit on top: they take a clear value first, then follow the
 * reference entry. At the end, the forms' mail passwords are moved over by the same storing path.
 */
#include "net/SettingSecrets.h"

#include "base/InputBox.h"
#include "base/Log.h"
#include "common/ParamString.h"
#include "platform/keyring/Keyring.h"
#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NetMode.h"

#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <map>

namespace korva {

namespace {

const QString keyringService = QStringLiteral("korva");
const QString mailPasswordKey = QStringLiteral("smtp_password");

// For the key "smtp_password" the settings entry is "smtp_password_ref"; with the reference "ab12"
// the keyring name is "smtp_password ab12".
QString referenceKey(const QString& key) { return key + QStringLiteral("_ref"); }
QString keyringKey(const QString& key, const QString& reference) { return key + u' ' + reference; }

// The secrets kept for this session, by keyring key: those a keyring that does not answer could
// not keep, and those the user gave.
std::map<QString, QString>& sessionSecrets()
{
    static std::map<QString, QString> secrets;
    return secrets;
}

// The settings without the key's entries.
void removeEntry(QString& settings, const QString& key)
{
    // The text is split and rebuilt without the key, so the entry disappears altogether; setting
    // it to an empty value would leave it to be found by ParGet.
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(settings, keys, values, count);
    QString kept;
    for (int32_t i = 0; i < count; ++i)
        if (keys[i] != key)
            ParSet(kept, keys[i], values[i]);
    settings = kept;
}

void logKeyring(const QString& what, const keyring::Answer& answer)
{
    txLogEvent(QStringLiteral("Keyring: %1: %2").arg(what, answer.error), QStringLiteral("warning"));
}

// Keeps the secret under the keyring key; in this session's memory too, so that a keyring that
// stops answering does not lose it for the session.
void keepSecret(const QString& keyring, const QString& secret)
{
    sessionSecrets()[keyring] = secret;
    const keyring::Answer written = keyring::writeSecret(keyringService, keyring, secret);
    if (written.status != keyring::Status::Done)
        logKeyring(QStringLiteral("the secret is kept for this session only"), written);
}

} // namespace

QString keptSecret(const QString& kind, const QString& reference)
{
    if (reference.isEmpty())
        return {};
    const QString name = keyringKey(kind, reference);
    // A hit in memory ends the search, so the keyring is not asked again for a secret already read
    // or given in this session.
    if (const auto kept = sessionSecrets().find(name); kept != sessionSecrets().end())
        return kept->second;
    const keyring::Answer read = keyring::readSecret(keyringService, name);
    if (read.status == keyring::Status::Done) {
        sessionSecrets()[name] = read.secret;
        return read.secret;
    }
    // Only a keyring that does not answer is logged. A failed read is not remembered, so the next
    // call tries the keyring again.
    if (read.status == keyring::Status::Unavailable)
        logKeyring(QStringLiteral("no secret read"), read);
    return {};
}

QString askedSecret(const QString& kind, const QString& reference, const QString& prompt)
{
    const QString kept = keptSecret(kind, reference);
    // Without a reference there is no name to keep an answer under, so the user is not asked.
    if (!kept.isEmpty() || reference.isEmpty())
        return kept;
    const QString given = suInputBox(prompt, QString(), true);
    // An empty answer is not kept, so the next call prompts again.
    if (!given.isEmpty())
        keepSecret(keyringKey(kind, reference), given);
    return given;
}

QString keepNewSecret(const QString& kind, const QString& secret)
{
    // A fresh reference for each secret keeps two secrets of the same kind from overwriting each
    // other.
    const QString reference = QUuid::createUuid().toString(QUuid::WithoutBraces);
    keepSecret(keyringKey(kind, reference), secret);
    return reference;
}

QString keptSettingSecret(const QString& settings, const QString& key)
{
    const QString clear = ParGet(settings, key);
    // gParFound tells of the latest ParGet, so it must be tested before the reference is looked
    // up. An entry that is present but empty counts as found and is returned as it is.
    if (gParFound)
        return clear;
    return keptSecret(key, ParGet(settings, referenceKey(key)));
}

QString settingSecret(const QString& settings, const QString& key, const QString& prompt)
{
    const QString clear = ParGet(settings, key);
    if (gParFound)
        return clear;
    return askedSecret(key, ParGet(settings, referenceKey(key)), prompt);
}

void storeSettingSecret(QString& settings, const QString& key, const QString& secret)
{
    // The clear value goes first, so it is gone on each path below, the early return for an empty
    // secret included.
    removeEntry(settings, key);
    const QString reference = ParGet(settings, referenceKey(key));
    if (secret.isEmpty()) {
        if (!reference.isEmpty()) {
            sessionSecrets().erase(keyringKey(key, reference));
            keyring::deleteSecret(keyringService, keyringKey(key, reference));
            removeEntry(settings, referenceKey(key));
        }
        return;
    }
    // A reference already held is used again: the new secret replaces the old one under the same
    // name, and the settings text keeps its reference.
    if (reference.isEmpty())
        ParSet(settings, referenceKey(key), keepNewSecret(key, secret));
    else
        keepSecret(keyringKey(key, reference), secret);
}

bool moveSettingSecret(QString& settings, const QString& key)
{
    const QString clear = ParGet(settings, key);
    if (!gParFound)
        return false;
    // An empty clear value is found too: it is passed on as an empty secret and still counts as a
    // change.
    storeSettingSecret(settings, key, clear);
    return true;
}

bool moveClearMailPasswords()
{
    // A client's forms are the server's: the server moves its own.
    if (gNetMode == 2)
        return false;
    bool moved = false;
    for (int32_t i = 0; i < gDbHead.FormCount; ++i) {
        FormDef& form = formAt(i);
        // The count is held between 0 and the outputs really there: -1 gives 0, and 5 with three
        // outputs gives 3.
        const size_t outputs = std::min(size_t(std::max<int16_t>(form.TextOutputCount, 0)), form.TextOutputs.size());
        // The call stands before "|| moved" on purpose: the other way round, the first success
        // would skip the move for the outputs that follow.
        for (size_t j = 0; j < outputs; ++j)
            moved = moveSettingSecret(form.TextOutputs[j].Settings, mailPasswordKey) || moved;
    }
    // The forms are stored once, after the loop, and only when something moved. A failed save is
    // logged, and the answer stays true because the forms in memory have changed.
    if (moved && !neSaveAllFR())
        txLogEvent(QStringLiteral("The forms without their clear passwords could not be stored: ") + engine::lastError(),
            QStringLiteral("error"));
    return moved;
}

// The keyring's entries and the references in the settings stay, so a later read goes back to the
// keyring.
void forgetSessionSecrets() { sessionSecrets().clear(); }

} // namespace korva
