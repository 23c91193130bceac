/*
 * Runs a list replacement as one import step around two callbacks. While copy runs, the global
 * model is the source's; when write runs, it is the open database's again, so the callbacks must
 * hand the data over in variables of the caller's own.
 */
#include "exchange/WholesaleImport.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportStep.h"

namespace korva {

bool ieReplaceWholeList(const QString& sourcePath, bool silent, const WholesaleQuestion& question,
    const std::function<void()>& copy, const std::function<void()>& write)
{
    if (!silent && suMsgBox(txGetText(question.textGroup, question.textItem), question.style) != AnswerYes)
        return false;
    ImportStep step;
    if (!step.begun())
        return false;
    const bool copied = ieReadFromSource(sourcePath, [&] {
        if (!question.logLine.isEmpty())
            txLogEvent(question.logLine, QStringLiteral("debug"));
        copy();
        return true;
    });
    if (!copied)
        return false;
    write();
    return ieCommitImportStep(step);
}

} // namespace korva
