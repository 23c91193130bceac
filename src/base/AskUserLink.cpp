/*
 * Supplies the answers used while no window layer is installed: a suppressed message box answer,
 * or the text passed in or -1 with the cancelled flag set. Getter and setter work on the same
 * slot, so callers fetch the link through askUserLink.
 */
#include "base/AskUserLink.h"

#include "base/InputBox.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/LinkSlot.h"

namespace korva {

int32_t AskUserLink::showMessage(const QString&, int32_t buttons, const QString&)
{
    return suppressedAnswer(buttons);
}

QString AskUserLink::askText(
    const QString&, const QString& defaultText, bool, const QString&, bool, const QString&)
{
    gProgram.dialogCancelled = QStringLiteral("1");
    return defaultText;
}

QString AskUserLink::askVariableName(const QString& text, const QString&)
{
    gProgram.dialogCancelled = QStringLiteral("1");
    return text;
}

int16_t AskUserLink::askChoice(const QString&, const QStringList&)
{
    gProgram.dialogCancelled = QStringLiteral("1");
    return -1;
}

AskUserLink& askUserLink()
{
    return linkSlot<AskUserLink>().get();
}

void setAskUserLink(AskUserLink* link)
{
    linkSlot<AskUserLink>().set(link);
}

} // namespace korva
