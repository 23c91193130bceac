// The file kinds of a text output: one text or HTML file (kinds 0 and 2), and one file per
// record with an index page (kinds 1 and 3).
#include "textout/TextOutputKinds.h"

#include "base/Paths.h"
#include "dialogs/FileTests.h"
#include "textout/OutputPaths.h"

#include <QUrl>

namespace korva {

namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString htmlText(QString text)
{
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// The index line that links a record's file: its name (with extension) as the address, its
// name without extension as the text.
QString indexLine(const QString& file)
{
    const QString name = glFileName(file);
    const QString address = QString::fromUtf8(QUrl::toPercentEncoding(name, "!$&'()*+,;=:@-._~"));
    return QStringLiteral("<a href=\"%1\" target=_blank>%2</a><br>")
               .arg(address, htmlText(glFileNameNoExt(file)))
        + lineEnd;
}

} // namespace

void writeOneFile(const OutputRun& run)
{
    ProbedFile target(run.EffectivePath);
    if (!target.writable())
        return;
    QString text = run.expand(0, 0);
    for (int32_t m = 0; m < run.Count; ++m) {
        run.progress(m);
        text += run.expand(1, m);
    }
    text += run.expand(2, 0);
    if (!writeOutputFile(run.EffectivePath, text))
        return;
    target.keep();
    run.openOrTell(run.EffectivePath);
}

void writeFilePerRecord(const OutputRun& run)
{
    const QString folder = run.folder();
    const QString index = folder + (run.PerRecordNaming ? QStringLiteral("index") : glFileNameNoExt(run.Path))
        + QStringLiteral(".html");
    ProbedFile indexFile(index);
    if (!indexFile.writable())
        return;
    QString indexText = QStringLiteral("<H2>%1 File(s) Created:</H2>").arg(run.Count) + lineEnd;
    // After a failure what was written so far stays, the index with it; nothing is opened.
    const auto keepWhatWasWritten = [&] {
        if (writeOutputFile(index, indexText))
            indexFile.keep();
    };
    for (int32_t m = 0; m < run.Count; ++m) {
        run.progress(m);
        QString path = folder + QStringLiteral("rec") + QString::number(m + 1) + u'.' + run.Ext;
        if (run.PerRecordNaming && !run.pathFor(m, path)) {
            keepWhatWasWritten();
            return;
        }
        ProbedFile file(path);
        if (!file.writable() || !writeOutputFile(path, run.expand(0, m))) {
            keepWhatWasWritten();
            return;
        }
        file.keep();
        indexText += indexLine(path);
    }
    if (!writeOutputFile(index, indexText))
        return;
    indexFile.keep();
    run.openOrTell(index);
}

} // namespace korva
