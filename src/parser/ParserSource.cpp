/*
 * Fetches the text a parser works on and brings its line breaks to one form. The source comes
 * either from the user at each run or from a formula expanded with the record and the variables,
 * and the source type then picks the reader. Whatever a reader returns, even nothing, leaves
 * through the same normalising step, so callers only meet CR LF.
 */
#include "parser/ParserSource.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/TextFormulaVars.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/FileDialogs.h"
#include "net/WebPageGet.h"
#include "parser/MailParserSource.h"
#include "store/ActionLine.h"
#include "textout/WordDocument.h"

#include <QUrl>

namespace korva {

namespace {

// These numbers are the values held in the parser's "src_type", and ieParserRun tests for the mail
// folder with a bare 4, so they can't be renumbered here alone.
enum SourceType : int16_t { webPage = 1, textFile = 2, document = 3, mailFolder = 4 };

// The source the user names at each run: an address for a web page, a file for a file or a
// document; "" when cancelled.
QString askedSource(int16_t type)
{
    if (type == webPage) {
        const QString address = suInputBox(txGetText(3705, 0), QString());
        // The input box tells of a cancel through the program-wide flag, so it is read right after
        // the call, before another dialog runs.
        return gProgram.dialogCancelled == QLatin1String("1") ? QString() : address;
    }
    if (type == textFile || type == document) {
        const QString path = suOpenFileDialog(txGetText(3705, type), QString(), false, QString());
        // This dialog answers the word "cancel" instead of setting the flag; both forms become ""
        // so that the caller needs one test.
        return path == QLatin1String("cancel") ? QString() : path;
    }
    return {};
}

// The file's text as the action "readfile" reads it; it reports its own failures.
QString readFileText(const QString& path, RecordData& record, VarStore& vars)
{
    ActionLine action;
    action.Code = QStringLiteral("readfile");
    action.P[0] = path;
    try {
        return pvExecAction(
            action, record, mainWindowLink().window(), vars, false, gActionsState.actionDepth > 0);
    } catch (const ActionFailure& failure) {
        // A failure that was already reported is not logged a second time; either way the caller
        // gets an empty text.
        if (!failure.reported)
            pvLogScriptError(failure.text);
        return {};
    }
}

} // namespace

QString ieParserSourceText(const QString& parser, RecordData& record, VarStore& vars)
{
    const auto type = int16_t(ParGetNum(parser, QStringLiteral("src_type")));
    const QString source = ParGetNum(parser, QStringLiteral("src_ask")) != 0
        ? askedSource(type)
        : ieExpandTextFormula(ParGet(parser, QStringLiteral("src_url")), record, vars);
    // A mail folder passes without a source because its reader takes the whole parser string
    // instead.
    if (source.isEmpty() && type != mailFolder)
        return {};
    QString text;
    switch (type) {
    case webPage:
        // A page saved on this computer ("file:///...") is read as its file.
        if (const QUrl url(source.trimmed()); url.isLocalFile())
            text = readFileText(url.toLocalFile(), record, vars);
        else
            text = ieWebPageGet(source, 0, QString());
        break;
    case textFile:
        text = readFileText(source, record, vars);
        break;
    case document:
        text = ieReadWordDocumentText(source);
        break;
    case mailFolder:
        text = ieOutlookParserSource(record, vars, parser, true);
        break;
    default:
        break;
    }
    return ieNormalizeLineBreaks(text);
}

QString ieNormalizeLineBreaks(const QString& text)
{
    const QString placeholder = QStringLiteral("[*751*]");
    QString out = text;
    out.remove(QChar(7));
    // The pair goes first, otherwise its two characters would count as two breaks: "a\r\nb\rc"
    // becomes "a\r\nb\r\nc". The placeholder keeps the later replacements from touching breaks
    // already handled.
    out.replace(QStringLiteral("\r\n"), placeholder);
    out.replace(QLatin1Char('\n'), placeholder);
    out.replace(QLatin1Char('\r'), placeholder);
    return out.replace(placeholder, QStringLiteral("\r\n"));
}

} // namespace korva
