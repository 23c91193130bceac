/*
 * Takes mails from a source folder, parses them into the current record and moves them to a target
 * folder if one is given. Mails are listed, selected and parsed before the first one is moved. The
 * shared gMailIntake carries requests that arise during parsing: what to do with a mail's
 * attachments and which mails must stay where they are. Failures are thrown as IntakeFailure and
 * shown at the public entry point, which then returns 0.
 */
#include "parser/MailIntake.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "forms/MainRecordShow.h"
#include "net/MailStoreItems.h"
#include "parser/KeywordParse.h"
#include "parser/MailSourceFolder.h"
#include "parser/MailTaggedText.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/RecordData.h"

namespace korva {

MailIntakeState gMailIntake;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString messageSeparator = QStringLiteral("\r\n\r\n***NEW_MESSAGE***\r\n\r\n");
constexpr int16_t storeTextGroup = 1771;
constexpr int16_t fileMailReadOnlyItem = 8;

// An intake that ends early: the reason is shown and nothing more is done; what was parsed or
// moved before stays so.
struct IntakeFailure {
    QString error;
    bool duringFolderLookup = false;
};

// Shows up to two messages, the reason and the hint about the source folder; a failure with
// neither ends silently.
void tell(const IntakeFailure& failure)
{
    if (!failure.error.isEmpty())
        suMsgBox(failure.error, MsgBoxOkOnly | MsgBoxInformation);
    if (failure.duringFolderLookup)
        suMsgBox(mailSourceNotFoundText(), MsgBoxOkOnly | MsgBoxInformation);
}

// What the script asked for the attachments of the mail just parsed. Moving takes them out of
// the mail only once the current record holds every one of them, so that none is lost when
// there is no record or the record refuses a file.
void applyAttachmentRequests(MailItem& item)
{
    QString error;
    const bool toRecord = gMailIntake.curMailOpMoveAttachments || gMailIntake.curMailOpCopyAttachments;
    // A mail without attachments counts as already held, so there is nothing to save.
    bool inRecord = item.Message.Attachments.isEmpty();
    if (toRecord && gDatabase.curRecord.Id > 0 && !inRecord) {
        QStringList paths;
        if (!mailSaveAttachments(item, suGetTempFolder(), paths, error))
            throw IntakeFailure { error };
        inRecord = true;
        for (const QString& path : paths) {
            const AttachOutcome outcome = qeAttachFile(gDatabase.curRecord, path);
            // One failure keeps this false for the rest. If the second of three files fails
            // without the record refusing it, the third is still attached, but a requested move
            // leaves the mail's attachments in place.
            inRecord = outcome == AttachOutcome::Attached && inRecord;
            if (outcome == AttachOutcome::RecordRefused)
                break;
        }
        frSetRecord(gDatabase.curRecord.Id, false, false, false);
    }
    // An explicit delete request does not depend on the record; a move does.
    const bool remove = gMailIntake.curMailOpDelAttachments || (gMailIntake.curMailOpMoveAttachments && inRecord);
    if (remove && !mailRemoveAttachments(item, error))
        throw IntakeFailure { error };
}

int32_t takeMails(const QString& sourceFolder, const QString& moveTo, const QString& style, const QString& mask)
{
    const MailSourceLookup lookup = mailSourceFromText(sourceFolder);
    if (!lookup.Source)
        throw IntakeFailure { lookup.Error, lookup.DuringFolderLookup };
    // Refers into lookup, which must therefore live as long as source is used.
    const MailSource& source = *lookup.Source;
    QList<MailItem> items;
    QString error;
    if (!mailSourceItems(source, items, error))
        throw IntakeFailure { error };

    MailListing listing = mailListItems(items, mask, false);
    // An empty mask means the user picks from the list, so an empty list is reported. With a mask
    // every listed mail is taken, and no match ends quietly with 0.
    if (mask.isEmpty() && listing.Numbers.isEmpty()) {
        suMsgBox(QStringLiteral("No new mails in ") + source.FolderPath + QLatin1Char('.'), MsgBoxOkOnly | MsgBoxExclamation);
        return 0;
    }
    QList<qsizetype> selected;
    if (mask.isEmpty()) {
        const std::optional<QList<qsizetype>> picked = mailPickItems(listing);
        if (!picked)
            return 0;
        selected = *picked;
    } else {
        selected = mailAllListed(listing);
    }
    if (selected.isEmpty())
        return 0;

    // The target is resolved before any parsing, so a bad reference stops the intake while the
    // record is still unchanged.
    const MailSourceLookup found = mailTargetFromReference(moveTo);
    if (!found.Error.isEmpty())
        throw IntakeFailure { found.Error };
    std::optional<MailSource> target = found.Source;
    // Source and target are the same folder, so there is nothing to move.
    if (target && source.isStoreFolder() && target->EntryID == source.EntryID)
        target.reset();

    bool parsed = false;
    QString collected;
    for (const qsizetype index : selected) {
        MailItem& item = items[index];
        const QString text = mailTaggedText(item, MailMarkers::Older);
        if (style == QLatin1String("all")) {
            if (!collected.isEmpty())
                collected += messageSeparator;
            collected += text;
        } else if (style == QLatin1String("one")) {
            // Cleared for each mail, or the requests made for one would also be applied to the
            // next.
            gMailIntake.curMailOpDelAttachments = false;
            gMailIntake.curMailOpMoveAttachments = false;
            gMailIntake.curMailOpCopyAttachments = false;
            ieParseByKeywords(text, gDatabase.curRecord);
            parsed = true;
            applyAttachmentRequests(item);
        }
    }
    // The joined text is parsed once, and its result decides whether the mails are moved.
    // Attachment requests are not applied in this style.
    if (style == QLatin1String("all"))
        parsed = ieParseByKeywords(collected, gDatabase.curRecord);
    if (!parsed)
        return 0;
    if (target && !source.isStoreFolder()) {
        // Mails read from files stay where they are.
        suMsgBox(glFillPlaceholder(txGetText(storeTextGroup, fileMailReadOnlyItem), source.FolderPath),
            MsgBoxOkOnly | MsgBoxInformation);
        target.reset();
    }
    if (target) {
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            MailItem& item = items[*it];
            // The line breaks on both sides make the whole ID match: "12" is not found in an entry
            // for "123".
            if (gMailIntake.OutlookMailMoveCancel.contains(crlf + item.EntryID + crlf))
                continue;
            if (!mailMoveItem(item, *target, error))
                throw IntakeFailure { error };
        }
    }
    // Counts the selected mails, including those whose move was cancelled.
    return int32_t(selected.size());
}

} // namespace

int32_t oldOutlookGetIncomeMail(const QString& sourceFolder, const QString& moveTo, const QString& style,
    const QString& mask)
{
    // The first three letters decide, in lower case: "one" parses mail by mail, "all" or an empty
    // style joins the texts. Another style parses nothing and gives 0.
    QString kind = style.left(3);
    if (kind.isEmpty())
        kind = QStringLiteral("all");
    // Emptied before the intake starts, so that cancellations from an earlier run do not hold back
    // mails now, while those noted during parsing are kept until the move.
    gMailIntake.OutlookMailMoveCancel.clear();
    try {
        return takeMails(sourceFolder, moveTo, kind, trimBlanks(mask));
    } catch (const IntakeFailure& failure) {
        tell(failure);
        return 0;
    }
}

// Has an effect when called between the start of an intake and its move step.
void mailIntakeCancelMove(const QString& entryId)
{
    gMailIntake.OutlookMailMoveCancel += crlf + entryId + crlf;
}

} // namespace korva
