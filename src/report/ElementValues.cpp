#include "report/ElementValues.h"

#include "base/EditionHooks.h"
#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Fonts.h"
#include "forms/ElementValues.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawTarget.h"
#include "report/ElementCaption.h"
#include "report/Figures.h"
#include "report/ReportScratch.h"
#include "report/ReportState.h"
#include "report/RichTextRender.h"
#include "report/TextBlocks.h"
#include "report/TextDrawing.h"
#include "store/FormDef.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>

namespace korva {

namespace {

// The designer shows a rich-text field that follows its content one line high.
constexpr int32_t richTextDesignHeight = 300;

int16_t sketchPart(double value)
{
    return int16_t(roundHalfEven(value));
}

// The designer's sketch of a picture field: two boxes and a circle in the element's box.
void drawPictureFieldSketch(const RepElementDraw& d)
{
    const double a = gReportState.repGreyMode ? 200 : 100;
    const double b = gReportState.repGreyMode ? 200 : 255;
    const double x = d.x;
    const double y = d.y;
    const double w = d.width;
    const double h = d.height;
    ui::DrawTarget& target = d.target;
    target.Line(x + w / 3, y + h / 4, x + w / 1.5, y + h / 1.5,
        ui::rgb(sketchPart(b * 0.9), sketchPart(a * 0.9), sketchPart(a * 0.9)), ui::LineKind::FilledBox);
    target.Line(x + w / 5, y + h / 3, x + w / 2, y + h / 1.1,
        ui::rgb(sketchPart(b * 0.8), sketchPart(b * 0.8), sketchPart(a * 0.7)), ui::LineKind::FilledBox);
    const int32_t circleColor = ui::rgb(sketchPart(a), sketchPart(a), sketchPart(b));
    target.setFillStyle(0);
    target.setFillColor(circleColor);
    target.Circle(x + w / 1.5, y + h / 1.4, w / 4, circleColor, {}, {}, w != 0 ? h / w : 1.0);
    target.setFillStyle(1);
}

// True when the element shows a typed image or file field: only such fields may name stored
// files, so a text that merely looks like a file value prints as text.
bool showsFileField(const RepElementDraw& d)
{
    const ReportElement& element = d.element();
    const int16_t formIndex = frFormIndex(repElementSourceForm(element, d.area.FormId));
    const int32_t fieldId = repElementNumber(ParGet(element.Props, QStringLiteral("field")));
    return formIndex >= 0 && qeValueType(formIndex, fieldId, true) == vtFile;
}

QString systemTime()
{
    // The long time format without its time zone: hours, minutes and seconds.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QTime::currentTime().toString(format.trimmed());
}

QString systemDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString continuationKey(int32_t slot, int32_t elementIndex)
{
    return QStringLiteral("lastpos") + QString::number(slot) + QLatin1Char('_') + QString::number(elementIndex);
}

// Where the field continues on this slot: the position that pagination (or an earlier drawing of
// the slot before) noted, else found by laying the text out over the record's earlier slots as
// they are drawn, so a page shown on its own gets the same text as one reached page by page.
int32_t richTextContinuation(const RepElementDraw& d, const richtext::RichTextBox& box, int32_t height)
{
    const QString key = continuationKey(gReportState.repCurColumn - 1, d.index);
    const int32_t noted = ParGetNum(gReportState.repRichTextPos, key);
    if (gParFound)
        return noted;
    const int32_t slice = gReportState.repBodyHeight - reportSliceOverlap;
    const int32_t limit = gReportState.repBodyTop + slice;
    int32_t top = d.y + slice * gReportState.repSliceIndex; // the element's top on the record's first slot
    int32_t start = 0;
    for (int32_t s = 0; s < gReportState.repSliceIndex; ++s) {
        start = rtfFitRange(box, d.target, d.width, std::min(height, limit - top), start);
        top = gReportState.repBodyTop;
    }
    ParSet(gReportState.repRichTextPos, key, QString::number(start));
    return start;
}

void drawRichTextSlice(const RepElementDraw& d, const richtext::RichTextBox& box, int32_t height)
{
    if (!gReportState.repDrawingRecords) {
        // Outside the record band (the page areas) the field is drawn whole where it stands.
        rtfDrawRange(box, d.target, d.x, d.y, d.width, height, 0);
        return;
    }
    int32_t top = d.y;
    int32_t start = 0;
    if (d.y < gReportState.repBodyTop && !gReportState.repDrawingPageTop) {
        top = gReportState.repBodyTop;
        if (gReportState.repSliceIndex > 0)
            start = richTextContinuation(d, box, height);
    }
    const int32_t limit = gReportState.repBodyTop + gReportState.repBodyHeight - reportSliceOverlap;
    const int32_t drawn = top + height > limit ? limit - top : height;
    const int32_t next = rtfDrawRange(box, d.target, d.x, top, d.width, drawn, start);
    const QString key = continuationKey(gReportState.repCurColumn, d.index);
    ParGet(gReportState.repRichTextPos, key);
    if (!gParFound)
        ParSet(gReportState.repRichTextPos, key, QString::number(next));
}

} // namespace

QString repFieldValueText(RepElementDraw& d)
{
    if (d.design) {
        if (!d.measure && d.contentClass == 1)
            drawPictureFieldSketch(d);
        return repElementCaption(d.index, d.area, {});
    }
    if (neIsFileValue(d.value) && showsFileField(d)) {
        if (!d.value.isEmpty() && !d.measure)
            repDrawPictureFit(d.target, d.x, d.y, d.width, d.height, d.value);
        return {};
    }
    return d.value;
}

QString repSpecialValueText(const ReportElement& element, const QString& value)
{
    const double spec = mathSafeVal(ParGet(element.Props, QStringLiteral("spec")), false);
    const int32_t page = gReportState.repCurPage;
    if (spec == 0)
        return ParGet(element.Props, QStringLiteral("spectext"));
    if (spec == 1)
        return QString::number(page + 1) + QLatin1Char(' ') + txGetText(1507, 0) + QLatin1Char(' ')
            + QString::number(gReportState.repPageCount);
    if (spec == 2)
        return QString::number(page + 1);
    if (spec == 3)
        return QString::number(gReportState.repPageCount);
    if (spec == 4)
        return systemDate() + QLatin1Char(' ') + systemTime();
    if (spec == 5)
        return systemDate();
    if (spec == 6)
        return systemTime();
    if (spec == 7)
        return QString::number(gRepRecCount);
    if (spec == 8)
        return akGetEditionValue(ParGet(element.Props, QStringLiteral("specname")));
    if (spec == 9)
        return QString::number(gReportState.repCurRecordNo);
    const bool onPage = page >= 0 && size_t(page) < gReportState.repColFirst.size()
        && size_t(page) < gReportState.repColRecCount.size();
    const int32_t first = onPage ? gReportState.repColFirst[size_t(page)] : 0;
    const int32_t count = onPage ? gReportState.repColRecCount[size_t(page)] : 0;
    if (spec == 10)
        return QString::number(gReportState.repCurRecordNo - first);
    if (spec == 11)
        return QString::number(count);
    if (spec == 12)
        return QString::number(first + 1);
    if (spec == 13)
        return QString::number(first + count);
    if (spec == 14)
        return value;
    return {};
}

RepExtent repRenderRichTextField(RepElementDraw& d)
{
    const bool autoHeight = ParGet(d.element().Props, QStringLiteral("vary")) == QLatin1String("1");
    richtext::RichTextBox& box = repRichTextScratch();
    showRichTextValue(box, d.value);
    int32_t height = d.height;
    if (d.design) {
        if (autoHeight)
            height = richTextDesignHeight;
    } else if (autoHeight) {
        height = rtfMeasureHeight(box, d.width, repRichTextScratchPicture());
        // Every slot stops 300 twips above the bottom of the record band: a text running over
        // several slots needs that much more for each.
        if (gReportState.repAvailHeight > 0 && height > gReportState.repAvailHeight)
            height += height / gReportState.repAvailHeight * reportSliceOverlap;
    }
    if (!d.measure) {
        if (d.design) {
            repDrawTextBlock(d.target, {}, d.x + d.inset, d.y + d.inset, d.width - d.inset, d.height - d.inset,
                repElementCaption(d.index, d.area, {}), 0, 0, d.measure);
            height = richTextDesignHeight;
        } else {
            drawRichTextSlice(d, box, height);
        }
    }
    return {d.width, height};
}

void repDrawPictureFieldCaption(RepElementDraw& d, const QString& caption)
{
    ui::DrawTarget& target = d.target;
    target.setDrawFont(fontOver(suTextToFont(gProgram.defaultFont), target.drawFont()));
    const double dx = (d.width - target.TextWidth(caption)) / 2;
    const double dy = (d.height - target.TextHeight(caption)) / 2;
    const double shadow = gProgram.twipsPerPixelX;
    repDrawText(target, d.x + dx + shadow, d.y + dy + shadow, caption, {}, ui::rgb(200, 200, 200), 0);
    repDrawText(
        target, d.x + dx, d.y + dy, caption, {}, gReportState.repGreyMode ? ui::rgb(150, 150, 150) : 0, 0);
}

} // namespace korva
