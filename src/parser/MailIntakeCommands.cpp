#include "parser/MailIntakeCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/SpecialCommand.h"
#include "parser/MailIntake.h"

namespace korva {

namespace {

const QString specialDone = QStringLiteral("0");

// The running mail intake keeps the mail (P2, expanded) where it is.
QString keepMailInFolder(ActionContext& c)
{
    mailIntakeCancelMove(c.expanded(1));
    return specialDone;
}

// What the running mail intake does with the attachments of the mail being parsed.
QString deleteMailAttachments(ActionContext&)
{
    gMailIntake.curMailOpDelAttachments = true;
    return specialDone;
}

QString moveMailAttachmentsToRecord(ActionContext&)
{
    gMailIntake.curMailOpMoveAttachments = true;
    return specialDone;
}

QString copyMailAttachmentsToRecord(ActionContext&)
{
    gMailIntake.curMailOpCopyAttachments = true;
    return specialDone;
}

} // namespace

QString actImportOutlook(ActionContext& c)
{
    return QString::number(
        oldOutlookGetIncomeMail(c.Action.P[0], c.Action.P[1], c.Action.P[2], c.expanded(3)));
}

void installMailIntakeCommands()
{
    registerAction(QStringLiteral("import_outlook"), actImportOutlook);
    registerSpecialCommand(QStringLiteral("outlook_mail_move_cancel"), keepMailInFolder);
    registerSpecialCommand(QStringLiteral("outlook_mail_attachments_delete"), deleteMailAttachments);
    registerSpecialCommand(
        QStringLiteral("outlook_mail_attachments_move_to_record"), moveMailAttachmentsToRecord);
    registerSpecialCommand(
        QStringLiteral("outlook_mail_attachments_copy_to_record"), copyMailAttachmentsToRecord);
}

} // namespace korva
