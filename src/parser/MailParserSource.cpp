/*
 * Runs a parser over the mails of one source. The parser's parameters yield a folder text, the
 * text a source, the source its mails, and each selected mail becomes tagged text that is parsed
 * into the given record. For each mail the order is fixed: attachments are saved first because
 * their paths must be in the variables when the parse runs, and the move comes last, once the mail
 * has been parsed.
 */
#include "parser/MailParserSource.h"

#include "actions/ScriptVars.h"
#include "actions/TextFormulaVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "net/MailStoreItems.h"
#include "net/OutlookFolders.h"
#include "parser/MailSourceFolder.h"
#include "parser/MailTaggedText.h"
#include "parser/ParseText.h"

namespace korva {

namespace {

constexpr int16_t storeTextGroup = 1771;
constexpr int16_t fileMailReadOnlyItem = 8;

void tellFailure(const QString& error, bool duringFolderLookup)
{
    // The lookup can fail without a reason, for instance when the store connection is refused, and
    // then no empty box is shown.
    if (!error.isEmpty())
        suMsgBox(error, MsgBoxOkOnly | MsgBoxInformation);
    if (duringFolderLookup)
        suMsgBox(mailSourceNotFoundText(), MsgBoxOkOnly | MsgBoxInformation);
}

// The folder text the parser names: asked for each time, or the folder whose path holds the
// expanded source text (mail files or a maildir when the text names them).
QString parserFolderText(const QString& parser, RecordData& record, VarStore& vars)
{
    if (ParGetNum(parser, QStringLiteral("src_ask")) == 1)
        return mailSourceAsk();
    // Text that names files is handed on unchanged, because mailSourceFromText recognises it
    // again; other text is first turned into a folder reference.
    const QString source = ieExpandTextFormula(ParGet(parser, QStringLiteral("src_url")), record, vars);
    return mailSourceFiles(source) ? source : netOutlookInputFolder(QString(), source);
}

} // namespace

QString ieOutlookParserSource(RecordData& record, VarStore& vars, const QString& parser, bool justText)
{
    const QString folderText = parserFolderText(parser, record, vars);
    // A cancelled choice ends here without a message. Let through, an empty text would make
    // mailSourceFromText take the store's first folder.
    if (folderText.isEmpty())
        return {};
    const MailSourceLookup lookup = mailSourceFromText(folderText);
    if (!lookup.Source) {
        tellFailure(lookup.Error, lookup.DuringFolderLookup);
        return {};
    }
    const MailSource& source = *lookup.Source;
    QList<MailItem> items;
    QString error;
    if (!mailSourceItems(source, items, error)) {
        tellFailure(error, false);
        return {};
    }

    // The stored mask counts only while its flag is 1. A blank mask is the same as none, so the
    // user then picks the mails.
    const QString mask = ParGetNum(parser, QStringLiteral("out_subjectf")) == 1
        ? ParGet(parser, QStringLiteral("out_subject")).trimmed()
        : QString();
    MailListing listing = mailListItems(items, mask, justText);
    // An empty mask lists every mail, so an empty listing means an empty source. A mask that
    // matches nothing is not reported; the loop below just has no mails.
    if (mask.isEmpty() && listing.Numbers.isEmpty()) {
        suMsgBox(QStringLiteral("No mails in ") + source.FolderPath + QLatin1Char('.'), MsgBoxOkOnly | MsgBoxExclamation);
        return {};
    }
    QList<qsizetype> selected;
    if (!mask.isEmpty() || justText) {
        selected = mailAllListed(listing);
    } else {
        const std::optional<QList<qsizetype>> picked = mailPickItems(listing);
        if (!picked)
            return {};
        selected = *picked;
    }
    if (justText)
        return selected.isEmpty() ? QString() : mailTaggedText(items[selected.first()], MailMarkers::Current);

    // The target is settled before the first parse, so an unknown target folder stops the run
    // while no mail has been touched.
    std::optional<MailSource> target;
    if (ParGetNum(parser, QStringLiteral("out_movetof")) == 1) {
        const MailSourceLookup found = mailTargetFromReference(ParGet(parser, QStringLiteral("out_moveto")));
        if (!found.Error.isEmpty()) {
            tellFailure(found.Error, false);
            return {};
        }
        target = found.Source;
        // A target equal to the source folder is dropped, and the mails are parsed without a move.
        if (target && target->EntryID == source.EntryID && source.isStoreFolder())
            target.reset();
        if (target && !source.isStoreFolder() && !selected.isEmpty()) {
            // Mails read from files stay where they are; they are parsed all the same.
            suMsgBox(glFillPlaceholder(txGetText(storeTextGroup, fileMailReadOnlyItem), source.FolderPath),
                MsgBoxOkOnly | MsgBoxInformation);
            target.reset();
        }
    }
    const bool saveAttachments = ParGetNum(parser, QStringLiteral("out_attf")) == 1;
    // The indexes point into items, whose length does not change here, so moving one mail does not
    // shift the later ones.
    for (const qsizetype index : selected) {
        MailItem& item = items[index];
        QString text = mailTaggedText(item, MailMarkers::Current);
        if (saveAttachments) {
            QStringList paths;
            if (!mailSaveAttachments(item, suGetTempFolder(), paths, error)) {
                tellFailure(error, false);
                return {};
            }
            // Set for each mail, even when it has no attachments, so the paths of the mail before
            // do not linger.
            pvSetVar(vars, QStringLiteral("att_files"), paths.join(QLatin1String("\r\n")));
        }
        ieParseText(text, record, parser, vars);
        // A failed move ends the run; the mails before it stay parsed and moved.
        if (target && !mailMoveItem(item, *target, error)) {
            tellFailure(error, false);
            return {};
        }
    }
    return {};
}

} // namespace korva
