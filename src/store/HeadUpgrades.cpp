/*
 * Converts what older databases hold into the present layout, working in place on the open model.
 * The upgrades walk the forms, areas, styles or queries by index, derive the missing values from
 * the old ones and store them before the old ones are dropped. Since ids are what gets stored
 * while indexes shift or grow during the walk, the steps that append or remove entries fix the
 * index or id they need first. Icons and old default values are also changed in their own
 * elements, and the report style upgrade ends by saving the forms.
 */
#include "store/HeadUpgrades.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/Colors.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/DefaultSort.h"
#include "store/EngineStream.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/OldValueForms.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ReportAreas.h"
#include "store/ReportElementClass.h"
#include "store/ReportModel.h"
#include "store/SessionLink.h"
#include "store/TableStyleDefaults.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTime>

#include <cmath>

namespace korva {

namespace {

constexpr int iconPixels = 16;
// Magenta marks transparent pixels, because the icon is built and saved without an alpha channel.
const QRgb transparentColour = qRgb(255, 0, 255);

// Cuts toward zero, so 7.9 gives 7 and -7.9 gives -7. The clamp has to come before the cast, since
// converting a double outside the int32_t range is undefined.
int32_t wholeNumber(const QString& text) { return int32_t(std::trunc(mathClampLong(mathSafeVal(text, false)))); }

int32_t wholeNumber(const QString& par, const QString& key) { return wholeNumber(ParGet(par, key)); }

// Both 1 and -1 count as set, as either may stand for true; an absent key or another number means
// ascending.
bool descendingFlag(const QString& par, const QString& key)
{
    const int32_t za = wholeNumber(par, key);
    return za == 1 || za == -1;
}

// The grey of the old icons' backgrounds and pure white became transparent.
bool oldIconBackground(QRgb colour)
{
    // QRgb keeps red in the higher byte, so the channels are repacked first: red 10, green 20,
    // blue 30 becomes 10 + 20 * 256 + 30 * 65536 = 1971210.
    int32_t red = 0, green = 0, blue = 0;
    // glSplitColor reads the Windows order (red in the lowest byte).
    glSplitColor(int32_t(qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16)), red, green, blue);
    // The bounds are exclusive, so 188 to 199 is grey. All three channels must lie there: 192,
    // 192, 192 matches, 192, 192, 210 does not.
    auto grey = [](int32_t c) { return c > 187 && c < 200; };
    return (grey(red) && grey(green) && grey(blue)) || (red == 255 && green == 255 && blue == 255);
}

// Redraws the icon on a 16 by 16 canvas, recolours its background and writes the picture back
// under the same element id by way of a temporary file.
void upgradeFirstVersionIcon(int32_t iconId)
{
    QImage picture(iconPixels, iconPixels, QImage::Format_RGB32);
    // Filled before drawing, so that whatever a smaller stored picture does not cover ends up
    // transparent.
    picture.fill(transparentColour);
    const QImage stored = engine::loadElementImage(iconId);
    if (!stored.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(0, 0, stored);
    }
    for (int x = 0; x < iconPixels; ++x)
        for (int y = 0; y < iconPixels; ++y)
            if (oldIconBackground(picture.pixel(x, y)))
                picture.setPixel(x, y, transparentColour);
    // Each icon reuses this one file name, so the file must be handed to the element before the
    // next icon is saved.
    const QString file = suGetTempFolder() + QStringLiteral("ico.bmp");
    if (!picture.save(file, "BMP"))
        return;
    int32_t id = iconId;
    (void)neFileElementOp(2, file, id, false); // refused, the older icon stays
}

// The old descriptor of a form background named a stored file: the file joins the picture
// library and the form keeps the picture's key.
void moveFormBackground(int32_t formIndex)
{
    FormDef& form = formAt(formIndex);
    // With the picture list full the form keeps its old descriptor, as there is no slot to move
    // the file to.
    if (form.BackPicture.isEmpty() || gDbHead.PictureCount >= headListSlots)
        return;
    const int32_t slot = gDbHead.PictureCount++;
    const double timer = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    // Seconds since midnight, a random number from 0 to 999 and the form index together make it
    // unlikely that two pictures share a key.
    const QString key = QStringLiteral("pp") + cstr(timer) + QString::number(QRandomGenerator::global()->bounded(1000))
        + QString::number(formIndex);
    // The file id comes out of the old descriptor, so it must be read before the form's
    // BackPicture is replaced by the key below.
    gDbHead.PictureIds[size_t(slot)] = ieOldDescFileId(form.BackPicture);
    gDbHead.PictureKeys[size_t(slot)] = key;
    gDbHead.PictureNames[size_t(slot)] = QStringLiteral("Form Back ") + QString::number(formIndex);
    form.BackPicture = key;
}

// Closes the gap by moving the later forms down one place: with five forms, removing index 2 moves
// 3 to 2 and 4 to 3, and the count becomes 4. Indexes and references at or behind the removed form
// then mean a different form.
void removeForm(int32_t formIndex)
{
    for (int32_t i = formIndex; i < gDatabase.head.FormCount - 1; ++i)
        formAt(i) = std::move(formAt(i + 1));
    // The last slot was moved from, so it is reset before it drops out of the count.
    formAt(gDatabase.head.FormCount - 1) = FormDef{};
    --gDatabase.head.FormCount;
}

// A first-version form laid out a report: for another form when Hidden names it (the form
// then goes), else for itself. It becomes the record area of a report style of its own.
void formToReportStyle(int32_t formIndex)
{
    repAppendArea();
    // repAppendArea puts the new area at the end, so its index is taken right after the call.
    const int32_t areaIndex = gDatabase.reportAreaCount - 1;
    sessionLink().layOutFormAsReportArea(formIndex, gDatabase.reportAreas[size_t(areaIndex)]);
    const FormDef& form = formAt(formIndex);
    // A form with Id 30 and Hidden 12 gives its layout to form 12 and is then removed; with Hidden
    // 0 the layout belongs to form 30, which stays. The id is copied before the removal because
    // the reference would afterwards show the next form.
    const int32_t formId = form.Hidden > 0 ? form.Hidden : form.Id;
    if (form.Hidden > 0)
        removeForm(formIndex);
    gDatabase.reportAreas[size_t(areaIndex)].FormId = formId;
    const int32_t areaId = gDatabase.reportAreas[size_t(areaIndex)].Id;
    // The new style is taken to be the last one, so no other style may be added between this call
    // and the next line.
    repCreateReportStyle(formId, QStringLiteral("Tmp") + QString::number(formIndex));
    gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)].AreaIds[0] = areaId;
}

} // namespace

// Backgrounds are moved while all forms are still in place, since the last loop may remove some of
// them.
void neUpgradeFirstVersion()
{
    for (int32_t i = 0; i < gDatabase.head.IconCount; ++i)
        upgradeFirstVersionIcon(gDbHead.IconIds[size_t(i)]);
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        moveFormBackground(i);
    // Runs from the end, so that removing a form shifts only forms that have been handled already.
    for (int32_t i = gDatabase.head.FormCount - 1; i >= 0; --i)
        formToReportStyle(i);
}

void neUpgradeGlobalVars()
{
    // Must run before the test below, which looks at the list of global variables as the script
    // upgrade leaves it.
    sessionLink().upgradeScriptVariables();
    if (gDatabase.head.GlobalVarNames.isEmpty())
        return;
    // No and Cancel have the same effect: the help stays closed and the upgrade stands.
    if (suMsgBox(txGetText(2155, 0), MsgBoxYesNoCancel | MsgBoxInformation) == AnswerYes)
        sessionLink().showHelp(QStringLiteral("vars.htm"));
}

void neUpgradeFormDefaults()
{
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
        FormDef& form = formAt(i);
        RecordData defaults;
        // The id is stored data: an element that reads as no record (another kind, damaged, or
        // not readable by this user) is not this form's to delete.
        const bool read = form.LegacyDefaultsRecordId > 0
            && neLoadQeRec(form.LegacyDefaultsRecordId, defaults, true, true);
        // The lists get one entry more than the count, so they are not empty even for a form
        // without defaults; the loop fills the first Count entries.
        form.DefaultCount = defaults.Count;
        form.DefaultFieldIds.assign(size_t(defaults.Count) + 1, 0);
        form.DefaultTexts.assign(size_t(defaults.Count) + 1, QString());
        for (int16_t v = 0; v < defaults.Count; ++v) {
            form.DefaultFieldIds[size_t(v)] = defaults.FieldIds[size_t(v)];
            form.DefaultTexts[size_t(v)] = defaults.Values[size_t(v)];
        }
        // Deleted last, once the values have been copied into the form.
        if (read)
            f2DeleteEl(form.LegacyDefaultsRecordId);
    }
}

// Gives the slots their areas in order: the first slot to name an area keeps it, and a later slot
// gets a copy. If two slots name area 8, the first keeps 8 and the second receives a new id with
// the same content.
void neUpgradeReportStyles()
{
    // A head of exactly this version still needs the upgrade; only newer ones are skipped.
    if (gDatabase.headVersion > headTagReportSlots)
        return;
    // used[index + 2]: the area at that index is taken by a slot already.
    std::vector<bool> used(
        size_t(gDatabase.reportStyleCount) * reportStyleSlots + size_t(gDatabase.reportAreaCount) + 3, false);
    // Grows the flags when an area was appended beyond their present end.
    auto mark = [&](int32_t index) {
        if (index + 2 >= int32_t(used.size()))
            used.resize(size_t(index) + 3, false);
        used[size_t(index + 2)] = true;
    };
    auto taken = [&](int32_t index) { return index + 2 < int32_t(used.size()) && used[size_t(index + 2)]; };
    for (int32_t s = 0; s < gDatabase.reportStyleCount; ++s) {
        const int32_t formId
            = wholeNumber(gDatabase.reportStyles[size_t(s)].Options, QStringLiteral("formid"));
        for (int slot = 0; slot < reportStyleSlots; ++slot) {
            ReportStyle& style = gDatabase.reportStyles[size_t(s)];
            // The value -1 marks a slot without an area, which gets a new one; an id that matches
            // no area is skipped below instead.
            if (style.AreaIds[size_t(slot)] == -1) {
                repAppendArea();
                style.AreaIds[size_t(slot)] = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 1)].Id;
            }
            int32_t index = repAreaIndex(style.AreaIds[size_t(slot)]);
            if (index < 0)
                continue;
            const int32_t legacyWidth = size_t(index) < gDatabase.areaLegacyWidths.size()
                ? gDatabase.areaLegacyWidths[size_t(index)]
                : 0;
            // Raises the style's width to the widest of its old areas: widths 300, 500 and 400
            // leave 500. This precedes the copying, because the old width belongs to the original
            // index.
            if (mathSafeVal(ParGet(style.Options, QStringLiteral("width")), false) < legacyWidth)
                ParSet(style.Options, QStringLiteral("width"), QString::number(legacyWidth));
            if (taken(index)) {
                repAppendArea();
                const int32_t copyIndex = gDatabase.reportAreaCount - 1;
                // The assignment below copies the Id too, so the new area's own id is saved first
                // and put back afterwards.
                const int32_t newId = gDatabase.reportAreas[size_t(copyIndex)].Id;
                gDatabase.reportAreas[size_t(copyIndex)] = gDatabase.reportAreas[size_t(index)];
                gDatabase.reportAreas[size_t(copyIndex)].Id = newId;
                style.AreaIds[size_t(slot)] = newId;
                index = copyIndex;
            }
            mark(index);
            gDatabase.reportAreas[size_t(index)].FormId = formId;
        }
    }
    // Runs from the end, so that a deletion does not disturb the match between the flags and the
    // lower indexes still to be checked.
    for (int32_t index = gDatabase.reportAreaCount - 1; index >= 0; --index)
        if (!taken(index))
            repDeleteArea(gDatabase.reportAreas[size_t(index)].Id);
    (void)neSaveAllFR(); // refused, the log says so and the forms stay upgraded in memory for the next save
}

void upgradeSortSpecs()
{
    for (int32_t a = 0; a < gDatabase.reportAreaCount; ++a) {
        ReportArea& area = gDatabase.reportAreas[size_t(a)];
        for (int32_t e = 0; e < area.ElementCount && size_t(e) < area.Elements.size(); ++e) {
            // Elements that show a multi-relational grid carry its table layout.
            if (repElementContentClass(area, e) != 3)
                continue;
            QString& props = area.Elements[size_t(e)].Props;
            neSetDefaultSort(props, QStringLiteral("ts_sort"), wholeNumber(props, QStringLiteral("ts_form_id")),
                             wholeNumber(props, QStringLiteral("ts_sort_id")),
                             descendingFlag(props, QStringLiteral("ts_sort_za")));
        }
    }
    for (int16_t q = 0; q < gDatabase.head.SavedQueryCount; ++q) {
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(q)];
        QString& par = query.Params;
        // Both ids are read before the sort text is set, as the columns below depend on them too.
        const int32_t show = wholeNumber(par, QStringLiteral("show_by_id"));
        const int32_t sort = wholeNumber(par, QStringLiteral("sort_by_id"));
        if (gDatabase.headVersion < headTagRecordIcon)
            neSetDefaultSort(par, QStringLiteral("sort"), query.FormId, sort, descendingFlag(par, QStringLiteral("sort_za")));
        // A query that already names a table form has its table style, which must not be
        // overwritten with defaults.
        if (!ParGet(par, QStringLiteral("ts_form_id")).isEmpty())
            continue;
        tsSetDefaults(par, query.FormId, 0, 1, QStringLiteral("N-N-M"));
        // Showing by 12 and sorting by 7 gives three columns with ts_col_id1 = 12 and ts_col_id2 =
        // 7. When both are the same field, one column is enough and the count is 2.
        if (show != sort) {
            ParSet(par, QStringLiteral("ts_col_n"), QStringLiteral("3"));
            tsSetColumnDefaults(par, show);
            ParSet(par, QStringLiteral("ts_col_id1"), QString::number(show));
            tsSetColumnDefaults(par, sort);
            ParSet(par, QStringLiteral("ts_col_id2"), QString::number(sort));
        } else {
            ParSet(par, QStringLiteral("ts_col_n"), QStringLiteral("2"));
            tsSetColumnDefaults(par, show);
            ParSet(par, QStringLiteral("ts_col_id1"), QString::number(show));
        }
        // The font keys end in the field id, not the column number, for example ts_col_font12;
        // with equal ids the second write just repeats the first.
        ParSet(par, QStringLiteral("ts_col_font") + QString::number(show), gProgram.buttonBarFont);
        ParSet(par, QStringLiteral("ts_col_font") + QString::number(sort), gProgram.buttonBarFont);
    }
}

} // namespace korva
