// The document kinds of a text output: one document for all records (kind 4), opened when it
// is written, and one document per record (kind 5), saved beside each other.
#include "textout/TextOutputKinds.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "dialogs/FileTests.h"
#include "dialogs/TextServices.h"
#include "store/OutputFiles.h"
#include "store/RecordData.h"
#include "textout/DocxDocument.h"
#include "textout/OutputPaths.h"
#include "textout/WordDocument.h"

#include <QFileInfo>

namespace korva {

namespace {

bool saveDocument(const DocxDocument& document, const QString& path)
{
    OutputFile file(path);
    QString error = file.error();
    if (error.isEmpty() && document.saveAs(path, error)) {
        file.keep();
        return true;
    }
    suMsgBox(txGetText(2002, 0) + QStringLiteral("\r\n(") + path + QStringLiteral(", ") + error + u')',
        MsgBoxExclamation);
    return false;
}

} // namespace

// A running word processor cannot be typed into here: the document is written new and opened
// with the desktop's program. It is kept in the output's folder (the user's documents or home
// folder when the output names none, or one that cannot be written), never in a temporary folder that
// goes at exit, and the user is told where it is, and when no program of the desktop opened it.
void writeOneDocument(const OutputRun& run)
{
    DocxDocument document;
    ieWordWriteText(document, run.expand(0, 0), run.Records[0]);
    for (int32_t m = 0; m < run.Count; ++m) {
        run.progress(m);
        ieWordWriteText(document, run.expand(1, m), run.Records[size_t(m)]);
    }
    ieWordWriteText(document, run.expand(2, 0), run.Records[0]);
    QString name = safeFileNamePart(glFileNameNoExt(run.Path));
    if (name.isEmpty())
        name = QStringLiteral("document");
    QString folder = run.folder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        folder = suUserDocumentsFolder();
    const QString path = txMakeUniquePath(folder + name + u'.' + documentExtension);
    if (!saveDocument(document, path))
        return;
    const auto tellNotOpened
        = [path] { suMsgBox(glFillPlaceholder(txGetText(2002, 2), path), MsgBoxOkOnly | MsgBoxInformation); };
    if (run.open(path, tellNotOpened))
        suMsgBox(glFillPlaceholder(txGetText(2002, 1), path), MsgBoxOkOnly | MsgBoxInformation);
    else if (!run.opensFile(path))
        tellNotOpened();
}

void writeDocumentPerRecord(const OutputRun& run)
{
    const QString base = run.folder() + glFileNameNoExt(run.Path);
    for (int32_t j = 0; j < run.Count; ++j) {
        run.progress(j);
        DocxDocument document;
        ieWordWriteText(document, run.expand(1, j), run.Records[size_t(j)]);
        const QString path = base + QString::number(j + 1) + u'.' + documentExtension;
        ProbedFile file(path);
        if (!file.writable() || !saveDocument(document, path))
            return; // the documents saved so far stay
        file.keep();
    }
}

} // namespace korva
