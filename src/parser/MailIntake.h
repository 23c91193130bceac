// The older mail intake of the action language: the chosen mails of a folder, as tagged text
// with the older markers, handed to the parser whose keywords match, all together or one by
// one; while a mail is parsed, the script can ask for its attachments to be copied or moved into
// the current record or deleted, and can keep the mail from being moved.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// What the special commands of the running intake ask for. The move exclusions are cleared when
// an intake starts; the attachment requests before each mail is parsed (one by one).
struct MailIntakeState {
    QString OutlookMailMoveCancel; // CR LF, entry id, CR LF for each mail that stays
    bool curMailOpDelAttachments = false;
    bool curMailOpMoveAttachments = false;
    bool curMailOpCopyAttachments = false;
};
extern MailIntakeState gMailIntake;

// Takes the mails of the source folder (a folder reference, mail files, or "" for the Inbox)
// whose subject matches the mask, or those the user picks when the mask is empty, and parses
// them in the style ("all" together, "one" by one; only the first three letters count, "" is
// "all"). After a successful parse the mails move to the folder moveTo refers to, except those
// the script kept. Answers the number of mails taken, 0 when nothing was parsed.
int32_t oldOutlookGetIncomeMail(const QString& sourceFolder, const QString& moveTo, const QString& style,
    const QString& mask);

// Keeps the mail with that entry id from being moved by the running intake.
void mailIntakeCancelMove(const QString& entryId);

} // namespace korva
