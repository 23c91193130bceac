/*
 * Prints what the current folder shows by choosing a route from the folder's content type and from
 * which panes are visible. Records go to the program's own print dialog, while the web page and
 * the calendar go through the system dialog to the shared current printer. A chart is drawn into
 * the main window's BuffPic first and then painted onto the page as an image.
 */
#include "mainwindow/PrintCurrentView.h"

#include "actions/ScriptVars.h"
#include "chart/ChartData.h"
#include "chart/ChartDraw.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"
#include "dialogs/PrintDialogLaunch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/calendar/CalendarView.h"
#include "platform/grid/Grid.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/StoreState.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>

namespace korva {

namespace {

enum ContentType : int32_t { recordsContent = 0, htmlContent = 1, calendarContent = 3, chartContent = 4 };
constexpr int calendarHeaderPoints = 16;
// The chart is drawn at this size in pixels before it is scaled onto the page.
constexpr double chartDrawWidth = 1600;
constexpr double chartDrawHeight = 1200;
constexpr double twipsPerPoint = 20;
constexpr double twipsPerInch = 1440;

void printRecords()
{
    suShowPrintDialog(VarStore {}, gDatabase.curRecord, QString(), -1, 0);
}

// The printing dialog of the system over the main window, on the program's printer.
bool askForPrinter(QWidget* owner)
{
    QPrintDialog dialog(&currentPrinter(), owner);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return dialog.exec() == QDialog::Accepted;
}

void printChart(MainForm& main)
{
    QString printerPar;
    // A result of 0 or less ends the printing before any printer setting is applied.
    if (winPrinterDialog(&main, printerPar) <= 0)
        return;
    winApplyPrinterPar(printerPar);
    if (!repChoosePrintOutput())
        return;
    cdDrawChart(*main.BuffPic, gDatabase.curFolder.Params, &gChartState.folderChartData, chartDrawWidth,
        chartDrawHeight);
    QPrinter& printer = currentPrinter();
    // Page width in points becomes twips, then printer dots. A page 595 points wide is 11900
    // twips, so the chart is 10710 by 8032.5 twips; at 1200 dots per inch that makes 8925 by
    // 6693.75 dots.
    const double pageWidth = printer.pageLayout().fullRect(QPageLayout::Point).width() * twipsPerPoint;
    const QSizeF size = chartPrintSize(pageWidth) * (printer.resolution() / twipsPerInch);
    QPainter painter;
    if (painter.begin(&printer)) {
        painter.drawImage(QRectF(QPointF(0, 0), size), main.BuffPic->Picture());
        painter.end(); // ends the document: the page goes to the printer
    }
    // The large drawing is needed only for this print, so the buffer is emptied again, even when
    // the painter could not start.
    main.BuffPic->setPicture(QImage());
}

} // namespace

QSizeF chartPrintSize(double pageWidthTwips)
{
    const double width = 0.9 * pageWidthTwips;
    return {width, 0.75 * width};
}

void MainForm::PrintAuto()
{
    const int32_t content = ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_content_type"));
    const grid::Grid* results = resultPanes().MReportList;
    // A visible result list wins over the folder's content type, so results found in a chart or
    // calendar folder print as records.
    if ((results && !results->isHidden()) || content == recordsContent) {
        printRecords();
        return;
    }
    switch (content) {
    case htmlContent:
        if (RootWB && askForPrinter(this))
            RootWB->print(&currentPrinter());
        break;
    case calendarContent:
        // Without a visible calendar the records are printed instead.
        if (!xCal || xCal->isHidden()) {
            printRecords();
            break;
        }
        xCal->setPrintHeaderText(gStoreState.calendarHeaderText);
        xCal->setPrintHeaderFontSize(calendarHeaderPoints);
        if (askForPrinter(this))
            xCal->print(currentPrinter());
        break;
    case chartContent:
        printChart(*this);
        break;
    default:
        break;
    }
}

} // namespace korva
