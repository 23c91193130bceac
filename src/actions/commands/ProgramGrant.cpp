#include "actions/commands/ProgramGrant.h"

#include "common/Md5Digest.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/OptionsFile.h"
#include "store/DbHead.h"

#include <QFileInfo>

namespace korva {

namespace {

QString programGrantKey()
{
    return QStringLiteral("program_act_allow_") + winMD5(QFileInfo(gDbPath).absoluteFilePath());
}

} // namespace

bool programRunAllowed() { return mathSafeVal(ParGet(gSettingsPar, programGrantKey()), true) != 0; }

bool askProgramGrant(const QString& program)
{
    if (programRunAllowed())
        return true;
    const int32_t answer = suMsgBox(glFillPlaceholder(txGetText(517, 0), program), MsgBoxYesNoCancel | MsgBoxQuestion);
    if (answer != AnswerYes)
        return false;
    ParSet(gSettingsPar, programGrantKey(), QStringLiteral("1"));
    return true;
}

} // namespace korva
