#include "folderview/HtmlPage.h"

#include "actions/TextFormulaVars.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/HtmlActionScript.h"
#include "folderview/HtmlView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FileChecks.h"
#include "store/RecordData.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineView>

namespace korva {

namespace {

// The first load of the engine takes a moment; the page is set once the blank page is there.
constexpr int blankPageWaitMs = 10000;

// What the views need of the blank page is a document with a body.
const QString builtInBlankPage
    = QStringLiteral("<html><head><meta charset='utf-8'></head><body></body></html>");

QString blankPageText()
{
    const QString path = htmlBlankPagePath();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(file.readAll());
    txLogEvent(
        QStringLiteral("The blank page %1 of the HTML views is missing; an empty page stands in for it.")
            .arg(gProgram.appPath + gProgram.editionFolder + QStringLiteral("empty.html")),
        QStringLiteral("warning"));
    return builtInBlankPage;
}

// Pages of the database find their pictures and links beside the database file.
QUrl pageBase()
{
    const QString folder = gDatabase.head.FilePath.isEmpty()
        ? gProgram.appPath
        : QFileInfo(gDatabase.head.FilePath).absolutePath() + QLatin1Char('/');
    return QUrl::fromLocalFile(folder + QStringLiteral("empty.html"));
}

} // namespace

QString htmlBlankPagePath()
{
    const QString blank = QStringLiteral("empty.html");
    const QStringList places { gProgram.appPath + gProgram.editionFolder + blank,
        gProgram.appPath + QStringLiteral("data/") + blank };
    for (const QString& path : places) {
        if (neFileExists(path))
            return path;
    }
    return {};
}

void frShowHtmlPage(QWidget* view, const QString& pageText, VarStore& vars)
{
    auto* web = qobject_cast<QWebEngineView*>(view);
    if (!web || !prepareHtmlView(*web))
        return;
    const HtmlActionPage page = htmlActionPage(pageText,
        [&vars](const QString& part) { return ieExpandTextFormula(part, gDatabase.curRecord, vars); });
    if (page.unclosedMarker >= 0) {
        txLogEvent(
            QStringLiteral(
                "The HTML page has \"<!\" at character %1 without a closing \"!>\": the text from there "
                "is shown as written.")
                .arg(page.unclosedMarker + 1),
            QStringLiteral("warning"));
    }
    // The blank page is loaded once; later pages only replace its body. It is loaded again when
    // the view went elsewhere or another database's folder is the base now.
    const QUrl base = pageBase();
    if (web->url() != base && !loadHtmlDocument(*web, blankPageText(), base, blankPageWaitMs))
        return;
    setHtmlBody(*web, page.html);
}

} // namespace korva
