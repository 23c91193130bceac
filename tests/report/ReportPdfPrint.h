// Printing the prepared report (record set, style and values ready) to a PDF file as the print
// dialog prints it, page by page, and reading the file back with the PDF tools.
#pragma once

#include "platform/ui/PageCanvas.h"
#include "report/Pagination.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "support/Patience.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace korva::testing {

// Paginates and prints every page on A4 at the resolution; the number of pages printed, -1 when
// the file could not be written.
inline int32_t printReportToPdf(const QString& file, int dpi)
{
    QPdfWriter pdf(file);
    pdf.setResolution(dpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    ui::PageCanvas canvas(pdf);
    if (!canvas.isActive())
        return -1;
    const auto pageHeight = int32_t(canvas.ScaleHeight());
    repPaginate(canvas, pageHeight);
    for (int32_t page = 0; page < gReportState.repPageCount; ++page) {
        gReportState.repCurPage = page;
        repRenderPage(canvas, page, true, pageHeight);
        if (page + 1 < gReportState.repPageCount && !canvas.newPage())
            return -1;
    }
    return canvas.end() ? gReportState.repPageCount : -1;
}

// What a PDF tool (pdftotext, pdfinfo, pdfimages ...) prints for the arguments.
inline QString pdfToolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(eventWaitMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace korva::testing
