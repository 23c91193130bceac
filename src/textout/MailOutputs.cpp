// The mail kinds of a text output: one mail per record (kind 7) and one mail for all records
// (kind 8), with the files of their markers and of the template's file set attached.
#include "textout/TextOutputKinds.h"

#include "actions/ScriptVars.h"
#include "actions/commands/FileSets.h"
#include "base/Log.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "net/MailRoutes.h"
#include "report/TextDrawing.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "textout/FileMarkers.h"
#include "textout/TextOutputRun.h"

namespace korva {

namespace {

// The one mail of kind 8 carries at most this many attachments.
constexpr qsizetype maxCombinedAttachments = 513;

void showMailProgress(double percent)
{
    suShowProgress(percent, {}, true);
}

double recordPercent(int32_t m, int32_t count)
{
    return count > 0 ? 60.0 * m / count + 30 : 30;
}

// Appends paths to the combined list up to its limit; false once something was left out.
bool appendCombined(QStringList& combined, const QStringList& paths)
{
    for (const QString& path : paths) {
        if (combined.size() >= maxCombinedAttachments)
            return false;
        combined << path;
    }
    return true;
}

} // namespace

void ieAddFileSetAttachments(
    RecordData& record, QString& settings, int16_t& count, QStringList& paths, VarStore& vars)
{
    ieConvertMailAttachSettings(settings);
    ieCollectFileSet(ParGet(settings, QStringLiteral("fileset")), record, count, paths, vars);
}

void sendMailPerRecord(OutputRun& run)
{
    QString& settings = run.Output.Settings;
    VarStore vars = run.Vars;
    showMailProgress(10);
    if (!ieMailBegin(settings, run.Records[0], vars, false))
        return;
    for (int32_t m = 0; m < run.Count; ++m) {
        showMailProgress(recordPercent(m, run.Count));
        RecordData& record = run.Records[size_t(m)];
        int16_t count = 0;
        QStringList paths;
        const QString body = ieExtractFileMarkers(run.expand(3, m), count, paths, record);
        ieAddFileSetAttachments(record, settings, count, paths, vars);
        mailSend(settings, run.expand(0, m), run.expand(1, m), run.expand(2, m), body, paths,
            repParGetExpanded(settings, QStringLiteral("smtp_from"), record, vars),
            repParGetExpanded(settings, QStringLiteral("mail_bcc"), record, vars));
    }
    mailEnd(settings);
}

// The markers of the head and the foot are attached too, so that no marker is ever left in
// the mail as text.
void sendOneMail(OutputRun& run)
{
    QString& settings = run.Output.Settings;
    VarStore vars = run.Vars;
    RecordData& first = run.Records[0];
    showMailProgress(10);
    if (!ieMailBegin(settings, first, vars, false))
        return;
    QStringList combined;
    bool complete = true;
    int16_t count = 0;
    QStringList paths;
    const QString head = ieExtractFileMarkers(run.expand(3, 0), count, paths, first);
    complete = appendCombined(combined, paths) && complete;
    QString repeated;
    for (int32_t k = 0; k < run.Count; ++k) {
        showMailProgress(recordPercent(k, run.Count));
        RecordData& record = run.Records[size_t(k)];
        repeated += ieExtractFileMarkers(run.expand(4, k), count, paths, record);
        ieAddFileSetAttachments(record, settings, count, paths, vars);
        complete = appendCombined(combined, paths) && complete;
    }
    const QString foot = ieExtractFileMarkers(run.expand(5, 0), count, paths, first);
    complete = appendCombined(combined, paths) && complete;
    if (!complete)
        txLogEvent(QStringLiteral("The mail names more than %1 files; the files past that are not attached.")
                       .arg(maxCombinedAttachments),
            QStringLiteral("warning"), true);
    mailSend(settings, run.expand(0, 0), run.expand(1, 0), run.expand(2, 0), head + repeated + foot, combined,
        repParGetExpanded(settings, QStringLiteral("smtp_from"), first, vars),
        repParGetExpanded(settings, QStringLiteral("mail_bcc"), first, vars));
    mailEnd(settings);
}

} // namespace korva
