#include "actions/BackupCommand.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionLine.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/Progress.h"

#include <QFileInfo>

namespace korva {

// Only the name as given ("nxx") is known so far; names with the date or time added come with
// the rest of the database commands.
QString actBackup(ActionContext& context)
{
    const QString target = context.Action.P[0];
    if (target.isEmpty())
        return QStringLiteral("-1");
    if (QFileInfo::exists(target)
        && suMsgBox(glFillPlaceholder(txGetText(502, 1), target), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
        return QStringLiteral("-1");
    int32_t result = engine::CopyResult::Failed;
    engine::ffProMakeCopy(
        target, [](int32_t&, int32_t& percent) { suShowProgress(percent, txGetText(815, 1)); }, result);
    suShowProgress(200);
    if (result != engine::CopyResult::Complete) {
        suMsgBox(engine::lastError(), MsgBoxExclamation);
        return QStringLiteral("-1");
    }
    suMsgBox(glFillPlaceholder(txGetText(511, 0), target), MsgBoxInformation);
    return QStringLiteral("0");
}

} // namespace korva
