/*
 * Looks for a stored permission, asks the user only if there is none, and records a Yes in the
 * program's settings. Checking and storing must build the same key, so both go through grantKey.
 */
#include "actions/ScriptGrants.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/Md5Digest.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QFileInfo>

namespace korva {

namespace {

QString grantKey(const QString& keyPrefix)
{
    // The digest covers the absolute path, not the content, so a database that is moved or renamed
    // is asked about again.
    return keyPrefix + winMD5(QFileInfo(gDatabase.head.FilePath).absoluteFilePath());
}

bool scriptGrantGiven(const QString& keyPrefix)
{
    return mathSafeVal(ParGet(gProgram.settingsPar, grantKey(keyPrefix)), true) != 0;
}

} // namespace

bool askScriptGrant(const QString& keyPrefix, int16_t questionGroup, const QString& subject)
{
    if (scriptGrantGiven(keyPrefix))
        return true;
    const int32_t answer
        = suMsgBox(glFillPlaceholder(txGetText(questionGroup, 0), subject), MsgBoxYesNoCancel | MsgBoxQuestion);
    if (answer != AnswerYes)
        return false;
    ParSet(gProgram.settingsPar, grantKey(keyPrefix), QStringLiteral("1"));
    return true;
}

} // namespace korva
