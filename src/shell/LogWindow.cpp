/*
 * Shows the program's logged events as rows in one table window, kept for the whole run.
 * showWindow creates it on first use, and the constructor then fills it from logWindowRows. Later
 * rows arrive through rowAdded, which does nothing while no window exists, so the stored rows are
 * the only source for what came before.
 */
#include "shell/LogWindow.h"

#include "mainwindow/MainForm.h"
#include "shell/Log.h"
#include "shell/Progress.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QPointer>

namespace korva {

namespace {

// One window for the run, deleted with the application object (widgets must not outlive it).
QPointer<LogWindow>& instance()
{
    static QPointer<LogWindow> window;
    return window;
}

} // namespace

LogWindow* LogWindow::existing() { return instance(); }

void LogWindow::showWindow()
{
    if (!instance()) {
        instance() = new LogWindow;
        // Runs when the application object goes; deleting through the QPointer is harmless if the
        // window is already gone.
        qAddPostRoutine([] { delete instance(); });
    }
    LogWindow* window = instance();
    if (window->isVisible()) {
        suSafeSetFocus(window);
        window->raise();
        return;
    }
    window->Show(false, MainForm::loaded());
}

void LogWindow::rowAdded(const LogRow& row)
{
    if (LogWindow* window = existing())
        window->addRow(row);
}

LogWindow::LogWindow(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("LogWindow"));
    setCaption(QStringLiteral("Log"));
    resize(720, 360);
    Log = new QTableWidget(0, 3, this);
    Log->setObjectName(QStringLiteral("Log"));
    Log->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Kind"), QStringLiteral("Text")});
    Log->horizontalHeader()->setStretchLastSection(true);
    Log->verticalHeader()->setVisible(false);
    Log->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Log->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Log);
    for (const LogRow& row : logWindowRows())
        addRow(row);
}

void LogWindow::addRow(const LogRow& row)
{
    const int at = Log->rowCount();
    Log->insertRow(at);
    const QString cells[] = {row.time.toLocalTime().toString(QStringLiteral("hh:mm:ss")), row.kind, row.text};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // The match is case-sensitive and finds the word anywhere in the kind, so "dberror" turns
        // red and "Error" does not.
        if (row.kind.contains(QLatin1String("error")))
            item->setForeground(Qt::red);
        // The table takes ownership of the item.
        Log->setItem(at, column, item);
    }
    // New rows go to the end, so the view follows them.
    Log->scrollToBottom();
}

} // namespace korva
