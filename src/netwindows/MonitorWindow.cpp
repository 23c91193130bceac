/*
 * Holds the one NetForm and brings log lines, client changes and activity log changes to it. The
 * updating functions go through loadedNetMonitor, so they neither create nor load the window;
 * netMonitor does both, and netShowMonitor builds on it. Log lines are kept by addLogWindowRow
 * even while no window is loaded, and the form shows them when it loads.
 */
#include "netwindows/MonitorWindow.h"

#include "base/Log.h"
#include "base/Progress.h"
#include "mainwindow/MainForm.h"
#include "netwindows/NetForm.h"

#include <QCoreApplication>
#include <QPointer>

namespace korva {

namespace {

// One window for the run, deleted with the application object (widgets must not outlive it).
QPointer<NetForm>& instance()
{
    // The QPointer turns null when the window is deleted, so netMonitor makes a new one instead of
    // using a dead pointer.
    static QPointer<NetForm> window;
    return window;
}

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Blanks only: tabs and line breaks stay.
QString withoutBlanksAround(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

// For example "  \r\n  Done \r\n " becomes "\r\n  Done \r\n", then "  Done ", then "Done". Each
// step runs once, so a line break that stands behind a break and a blank stays in the text.
std::optional<QString> logLineText(const QString& text)
{
    QString line = withoutBlanksAround(text);
    if (line.isEmpty())
        return std::nullopt;
    while (!line.isEmpty() && isLineBreak(line.front()))
        line.remove(0, 1);
    while (!line.isEmpty() && isLineBreak(line.back()))
        line.chop(1);
    return withoutBlanksAround(line);
}

QString copiedLogLine(const QString& time, const QString& kind, const QString& text)
{
    return u'>' + time + u' ' + kind + u' ' + text + QStringLiteral("\r\n");
}

void netAddLine(const QString& text, const QString& kind)
{
    const std::optional<QString> line = logLineText(text);
    if (!line)
        return;
    const LogRow& row = addLogWindowRow(kind, *line);
    if (NetForm* form = loadedNetMonitor())
        form->AddLine(row);
}

void refreshActivityLog()
{
    if (NetForm* form = loadedNetMonitor())
        form->aLogTextRefresh();
}

void updateClientsList()
{
    if (NetForm* form = loadedNetMonitor())
        form->UpdateClientsList(false);
}

void netShowClientActivity(int32_t clientId)
{
    if (NetForm* form = loadedNetMonitor())
        form->showClientActivity(clientId);
}

NetForm& netMonitor()
{
    if (!instance()) {
        instance() = new NetForm;
        qAddPostRoutine([] { delete instance(); });
    }
    // Asked for on every call, since the object outlives an unloading and may exist without being
    // loaded.
    instance()->load();
    return *instance();
}

NetForm* loadedNetMonitor()
{
    NetForm* form = instance();
    return form && form->isLoaded() ? form : nullptr;
}

void netShowMonitor()
{
    NetForm& form = netMonitor();
    if (form.isVisible()) {
        suSafeSetFocus(&form);
        form.raise();
        return;
    }
    form.Show(false, MainForm::loaded());
}

void netUnloadMonitor()
{
    // The kept rows go even when no window is loaded; otherwise the next loading would show them
    // again.
    clearLogWindowRows();
    if (NetForm* form = loadedNetMonitor())
        form->unload();
}

} // namespace korva
