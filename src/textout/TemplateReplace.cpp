#include "textout/TemplateReplace.h"

#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "net/SettingSecrets.h"
#include "store/FormDef.h"

namespace korva {

namespace {

const QString partsField = QStringLiteral("Text");
const QString nameField = QStringLiteral("Name");
const QString passwordField = QStringLiteral("smtp_password");

// Replaces in one text when it holds find in its own letter case and the user confirms.
bool replaceConfirmed(QString& text, const QString& find, const QString& replacement, const ReplaceConfirm& confirm)
{
    if (!text.contains(find, Qt::CaseSensitive) || !confirm(text))
        return false;
    glReplaceNoCase(text, find, replacement, false);
    return true;
}

} // namespace

QStringList textOutputReplaceFields()
{
    return { partsField, nameField, QStringLiteral("mail_bcc_distr_list"), QStringLiteral("smtp_server"),
        QStringLiteral("smtp_from"), QStringLiteral("smtp_login"), passwordField, QStringLiteral("smtp_need_login") };
}

bool isSecretReplaceField(const QString& field) { return field == passwordField; }

int32_t replaceInTextOutput(TextOutput& output, const QString& field, const QString& find, const QString& replacement,
    const ReplaceConfirm& confirm)
{
    if (find.isEmpty())
        return 0;
    int32_t count = 0;
    if (field == partsField) {
        // Every slot, those past the kind's parts included.
        for (QString& part : output.Parts)
            count += replaceConfirmed(part, find, replacement, confirm) ? 1 : 0;
    } else if (field == nameField) {
        count += replaceConfirmed(output.Name, find, replacement, confirm) ? 1 : 0;
    } else if (isSecretReplaceField(field)) {
        // The password as kept for the template (in the keyring), which keeps it there.
        QString value = keptSettingSecret(output.Settings, field);
        if (replaceConfirmed(value, find, replacement, confirm)) {
            ++count;
            storeSettingSecret(output.Settings, field, value);
        }
    } else if (textOutputReplaceFields().contains(field)) {
        QString value = ParGet(output.Settings, field);
        if (replaceConfirmed(value, find, replacement, confirm)) {
            ++count;
            ParSet(output.Settings, field, value);
        }
    }
    return count;
}

} // namespace korva
