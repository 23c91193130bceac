// Commands of the sharing peer for the benchmark of passes over many records, run alike by the
// server (reading its own file) and by a client (reading the server's):
//
//   passreport <folder id> <form id> <field id>...   the values of a report of the folder's
//                                          records showing those fields, from empty caches;
//                                          answers the seconds and the records
//   passexport <folder id> <csv path> <form id> <field id>...   the folder's records of the
//                                          form exported into the CSV file (its first line the
//                                          header), from empty caches; the seconds and the rows
#include "PeerCommands.h"

#include "actions/DataFormats.h"
#include "common/ParamString.h"
#include "exchange/ImForm.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/ReportModel.h"

#include <QElapsedTimer>

namespace korva::peer {

namespace {

// A style of one record area showing the fields side by side.
void definePassStyle(int32_t formId, const QStringList& fields)
{
    ReportArea area;
    repInitArea(area);
    area.Id = 1;
    area.FormId = formId;
    area.Height = 300;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        ReportElement element;
        element.Id = int32_t(i + 1);
        element.Kind = 1;
        element.Left = int32_t(i) * 3200;
        element.Width = 3000;
        element.Height = 250;
        ParSet(element.Props, QStringLiteral("field"), fields[i]);
        area.Elements.push_back(element);
    }
    area.ElementCount = int16_t(area.Elements.size());
    gDatabase.reportAreas = {area};
    gDatabase.reportAreaCount = 1;
    ReportStyle style;
    repInitReportStyle(style);
    style.Id = 1;
    style.Name = QStringLiteral("Pass");
    style.AreaIds = {1, -1, -1, -1, -1, -1};
    gDatabase.reportStyles = {style};
    gDatabase.reportStyleCount = 1;
}

QString passSeconds(const QElapsedTimer& clock) { return QString::number(double(clock.nsecsElapsed()) / 1e9, 'f', 6); }

QString passReport(const QStringList& args)
{
    if (args.size() < 3)
        return peerError(QStringLiteral("passreport <folder id> <form id> <field id>..."));
    definePassStyle(peerNumber(args, 1), args.mid(2));
    neClearCaches();
    QElapsedTimer clock;
    clock.start();
    repResolveRecordSet(QStringLiteral("9 F ") + args[0], RecordData{});
    repSelectRecordType(peerNumber(args, 1));
    repPrepareStyle(0);
    repBuildValues(false);
    const QString taken = passSeconds(clock);
    const auto& values = gReportState.repValues[RepSlot::Record];
    const bool filled = !values.empty() && values.back().size() == args.size() - 2 && !values.back().front().isEmpty();
    if (!filled)
        return peerError(QStringLiteral("the report's values are missing"));
    return peerOk(taken + u' ' + QString::number(gRepRecCount));
}

QString passExport(const QStringList& args)
{
    if (args.size() < 4)
        return peerError(QStringLiteral("passexport <folder id> <csv path> <form id> <field id>..."));
    ieDataFormatsLoad(); // the kinds of outside files, as the program loads them when it starts
    ImForm& window = gImForm();
    window.IsImport = 0;
    window.load();
    window.Init(args[1], 0);
    window.WhereButt->setTag(args[0]);
    for (int i = 0; i < window.FormsCombo->ListCount(); ++i)
        if (window.FormsCombo->ItemData(i) == peerNumber(args, 2))
            window.FormsCombo->setListIndex(i);
    for (qsizetype i = 3; i < args.size(); ++i)
        window.ColumnMap[size_t(i - 3)] = peerNumber(args, int(i));
    window.DrawColumnMap();
    if (!window.ImExButt->isEnabled())
        return peerError(QStringLiteral("the export cannot run: ") + window.ErrLab->Caption());
    window.NoMsgCheck->setValue(1);
    neClearCaches();
    QElapsedTimer clock;
    clock.start();
    window.ImEx();
    const QString taken = passSeconds(clock);
    window.CloseExtDB();
    window.Hide();
    return peerOk(taken + u' ' + QString::number(window.ExportedN));
}

[[maybe_unused]] const bool passCommandsAdded = addPeerCommands({
    {"passreport", &passReport, "<folder id> <form id> <field id>..."},
    {"passexport", &passExport, "<folder id> <csv path> <form id> <field id>..."},
});

} // namespace

} // namespace korva::peer
