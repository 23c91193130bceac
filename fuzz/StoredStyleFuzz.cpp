// The style strings that databases store and the program reads whenever it shows a folder, a
// report or a bar: table styles (with their colour rules), chart settings, report areas,
// packed toolbars and the relation lists that reports draw as tables. Each entry point takes the
// input as one such string, whole.
#include "FuzzTargets.h"

#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "chart/ChartData.h"
#include "chart/ChartDraw.h"
#include "chart/ChartPipeline.h"
#include "common/ParamString.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/PageCanvas.h"
#include "platform/ui/PictureBox.h"
#include "report/AreaRender.h"
#include "report/ReportRunState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ReportModel.h"
#include "store/TableStyleList.h"
#include "store/ToolbarText.h"
#include "store/ValueType.h"
#include "tableview/RuleColors.h"
#include "tableview/TableStyleApply.h"

#include <QImage>

#include <memory>

namespace korva::fuzz {

namespace {

QString inputText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Draws the area on a page of its own, designed, measured and printed.
void renderArea(ReportArea& area, const QStringList& values)
{
    QImage page(400, 300, QImage::Format_RGB32);
    ui::PageCanvas canvas(page);
    repResetRunState();
    for (const bool design : { true, false }) {
        repRenderArea(canvas, area, 0, 0, values, design, true, 0);
        repRenderArea(canvas, area, 0, 0, values, design, false, 0);
    }
    repResetRunState();
}

// A record type whose one field is a relation grid, for relation lists to be drawn as tables.
constexpr int32_t relationFormId = 9001;
constexpr int32_t relationFieldId = 1;

void ensureRelationForm()
{
    if (frFormIndex(relationFormId) >= 0 || gDatabase.head.FormCount + 2 >= formSlots)
        return;
    FormDef& form = formAt(gDatabase.head.FormCount++);
    form = FormDef {};
    form.Id = relationFormId;
    form.Name = QStringLiteral("Links");
    form.Elements.resize(1);
    form.Elements[0].Id = relationFieldId;
    form.Elements[0].Kind = ElRelationGrid;
    form.Elements[0].Name = QStringLiteral("Linked");
    form.ElementCount = 1;
}

} // namespace

void readTableStyle(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QString style = inputText(data, size);
    listedColumnCount(style);
    grid::Grid grid;
    tsSet(nullptr, grid, style);
    const RecordData noRecord;
    const VarStore noVars;
    auto rules = std::make_unique<RuleColorCache>();
    tsParseColorRules(*rules, noRecord, noVars, style, 1);
    int32_t colorA = 0, colorB = 0, count = 0;
    tsGetRuleColors(noRecord, style, 1, colorA, colorB, count);
    resetRuleColorCache();
    resetLog();
}

void readChartSettings(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QString settings = inputText(data, size);
    ChartData chart;
    VarStore vars;
    cdComputeChartData(settings, chart, vars, RecordData(), 0);
    ui::PictureBox box;
    cdDrawChart(box, settings, &chart, 320, 200);
    resetLog();
}

// The input split at line feeds: the area's options, then the properties of one element a
// line, of each kind in turn.
void drawReportArea(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QStringList lines = inputText(data, size).split(u'\n');
    ReportArea area;
    area.Id = 1;
    area.Height = 2000;
    area.Options = lines.first();
    for (qsizetype i = 1; i < lines.size() && i <= 16; ++i) {
        ReportElement element;
        element.Id = int32_t(i);
        element.Left = int32_t(i) * 300;
        element.Top = int32_t(i) * 100;
        element.Width = 1500;
        element.Height = 300;
        element.Kind = int16_t((i - 1) % (RepChart + 1));
        element.Props = lines[i];
        area.Elements.push_back(element);
    }
    area.ElementCount = int16_t(area.Elements.size());
    renderArea(area, lines);
    resetLog();
}

void readToolbar(const uint8_t* data, size_t size)
{
    prepareProgram();
    auto bar = std::make_unique<ToolbarDef>();
    if (glUnpackToolbar(inputText(data, size), *bar)) {
        auto again = std::make_unique<ToolbarDef>();
        (void)glUnpackToolbar(glPackToolbar(*bar), *again); // what it reads, whole or not, is laid out below
        layoutBarItems(
            *again, [](const ToolbarButton&) { return true; },
            [](const ToolbarButton& item, bool) { return int32_t(item.Caption.size()) * 120 + 200; });
    }
    resetLog();
}

// The input split at the first zero byte: the relation grid's table style, then the relation
// list text it draws (its cells between Chr(8), after "table_data" and the row count).
void drawRelationList(const uint8_t* data, size_t size)
{
    prepareProgram();
    ensureRelationForm();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype zero = bytes.indexOf('\0');
    ReportArea area;
    area.Id = 1;
    area.FormId = relationFormId;
    area.Height = 3000;
    ReportElement element;
    element.Id = 1;
    element.Width = 4000;
    element.Height = 1000;
    element.Kind = RepFieldValue;
    element.Props = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    ParSet(element.Props, QStringLiteral("field"), QString::number(relationFieldId));
    area.Elements.push_back(element);
    area.ElementCount = 1;
    renderArea(area, { zero < 0 ? QString() : QString::fromUtf8(bytes.mid(zero + 1)) });
    resetLog();
}

} // namespace korva::fuzz
