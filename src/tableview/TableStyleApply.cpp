/*
 * Turns the keys of a table style into the columns, editors and look of a record grid. tsSet
 * repairs the style, keeps it as the grid's tag, sets the background and row height, rebuilds the
 * columns and drops the old rows. The columns are built from a working copy completed with
 * defaults, while rule colours are looked up under the tagged text, the same text cell painting
 * uses. finishLook comes after the columns because the selection takes the font of the last column
 * that shows no picture. Facts about a grid go into the maps of gTableViewState under its handle.
 */
#include "tableview/TableStyleApply.h"

#include "base/FontText.h"
#include "base/MsgBox.h"
#include "common/Colors.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "dialogs/Fonts.h"
#include "forms/ComboItems.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Picture.h"
#include "store/Database.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/PictureLibraries.h"
#include "store/RecordData.h"
#include "store/TableStyleList.h"
#include "store/ValueType.h"
#include "tableview/ColumnHeaderImages.h"
#include "tableview/GridRows.h"
#include "tableview/IconList.h"
#include "tableview/RuleColors.h"
#include "tableview/TableStyleColumns.h"
#include "tableview/TableStyleForms.h"
#include "tableview/TableViewState.h"

#include <QFontMetrics>

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t formIconColumn = -3; // its cells hold the index of a menu image
// Twips of a one-pixel border at the grid's fixed scale.
constexpr int borderPixels = 1;
// Drop-down lists of combo columns are kept within these heights (twips).
constexpr int minComboListHeight = 200;
constexpr int maxComboListHeight = 3000;

int32_t styleNum(const QString& style, const QString& key)
{
    return ParGetNum(style, key);
}

// A column's keys end in its id, sign included: id -3 reads "ts_col_width-3".
int32_t columnNum(const QString& style, const char* key, int32_t fieldId)
{
    return ParGetNum(style, QLatin1String(key) + QString::number(fieldId));
}

QColor styleColor(const QString& style, const QString& key)
{
    return ui::toQColor(ParGetNum(style, key));
}

// Border colours derived from a base colour: dark below, light above.
grid::Border borderAround(int32_t base, int width)
{
    return grid::Border { width, ui::toQColor(glShiftColor(base, -30)),
        ui::toQColor(glShiftColor(base, 30)) };
}

// The grid's key in the maps of styled grids; grid handles are never reused.
int32_t styledGridKey(const grid::Grid& grid)
{
    return int32_t(grid.handle());
}

void setStyleBackPicture(grid::Grid& grid, const QString& style)
{
    if (styleNum(style, QStringLiteral("ts_back_pic_u")) != 1) {
        // The grid may still carry the picture of an earlier style.
        grid.setBackPicture({});
        return;
    }
    // A picture that is missing or does not load leaves the grid without one.
    const int32_t pictureId = nePictureId(ParGet(style, QStringLiteral("ts_back_pic")), true);
    // Stays null unless the picture is found, extracted and loaded, and a null pixmap is what the
    // grid gets for no picture.
    QPixmap picture;
    if (pictureId > 0) {
        const QString path = neExtractFile(pictureId, QString(), QString(), QString());
        if (!path.isEmpty()) {
            const ui::PictureResult loaded = ui::LoadPicture(path);
            if (loaded.error.isEmpty())
                picture = QPixmap::fromImage(loaded.picture);
        }
    }
    grid.setBackPicture(picture);
}

void setRowTransparency(grid::Grid& grid, const QString& style)
{
    const int32_t percent = styleNum(style, QStringLiteral("ts_back_rows_transp"));
    // Both styles are read, changed and written back, so their colours and fonts survive.
    grid::CellStyle normal = grid.style(QStringLiteral("Normal"));
    grid::CellStyle heading = grid.style(QStringLiteral("Heading"));
    if (percent >= 1) {
        grid.setTransparentRows(true);
        // 30 percent gives 255 - 76.5 = 178.5, rounded to the even 178, an opacity of about 0.7.
        // Rounding first keeps the opacity on one of the 256 alpha steps; above 100 percent counts
        // as 100 and gives 0.
        const double alpha = roundHalfEven(255.0 - std::min(percent, 100) * 255.0 / 100.0);
        normal.opacity = alpha / 255.0;
        // The header stays solid while the rows let the background through.
        heading.opacity = 1.0;
    } else {
        // Opaque rows: no opacity of an earlier style may linger in the fills.
        grid.setTransparentRows(false);
        normal.opacity.reset();
    }
    grid.setStyle(QStringLiteral("Normal"), normal);
    grid.setStyle(QStringLiteral("Heading"), heading);
}

// The drop-down list of a combo column: the element's items for the main window's record.
void setComboEditor(
    grid::Grid& grid, int column, int16_t formIndex, int16_t elementIndex, const QString& fontName)
{
    QStringList items;
    int32_t count = 0;
    frGetComboItems(formIndex, elementIndex, gDatabase.curRecord, items, count);
    grid::EditorSpec editor;
    editor.kind = grid::EditorKind::DropDownList;
    // The count decides how much of the list is used; entries past it are cut off.
    editor.items = items.mid(0, count);
    editor.fontName = fontName;
    // Takes over the family alone; the size measured is that of a default font.
    QFont sample;
    if (!fontName.isEmpty())
        sample.setFamily(fontName);
    const int lineTwips
        = QFontMetrics(sample).boundingRect(QStringLiteral("Hello World!")).height() * grid::twipsPerPixel;
    // Two spare lines and a tenth are added before the limits apply. With lines of 240 twips, 3
    // items give 240 * 5 * 1.1 = 1320, and 20 items give 5808, which is cut to 3000.
    editor.listHeight
        = std::clamp(int(lineTwips * (count + 2) * 1.1), minComboListHeight, maxComboListHeight);
    grid.setColumnEditor(column, editor);
}

void setActionMark(grid::Grid& grid, int column)
{
    grid::EditorSpec editor;
    editor.kind = grid::EditorKind::ActionMark;
    grid.setColumnEditor(column, editor);
}

// How a field's cells are edited in place, by the kind of its element.
void setFieldEditor(
    grid::Grid& grid, int column, int16_t formIndex, int16_t elementIndex, const QString& fontName)
{
    // Both indexes must be valid. The caller ensures it by passing an element index of 0 or more,
    // which it looks up only in a valid form.
    const ElementDef& element = formAt(formIndex).Elements[size_t(elementIndex)];
    // The caller has just unlocked the column, so a case that sets nothing leaves the cells to the
    // grid's ordinary editor.
    switch (element.Kind) {
    case ElImage:
    case ElRelationGrid:
    case ElRichText:
        setActionMark(grid, column);
        return;
    case ElText:
        if (element.TextType == 1) {
            grid::EditorSpec editor;
            editor.password = true;
            grid.setColumnEditor(column, editor);
        } else if (element.TextType == 2) {
            grid.setColumnLocked(column, true); // a formula computes the value
        }
        return;
    case ElValueButton:
        // Doing 0 to 2 leaves the cells open to ordinary editing; 3, negative values and those
        // above 4 get the action mark.
        if (element.Doing == 4)
            grid.setColumnLocked(column, true); // a lookup shows another record's value
        else if (element.Doing < 0 || element.Doing > 2)
            setActionMark(grid, column);
        return;
    case ElCombo:
        setComboEditor(grid, column, formIndex, elementIndex, fontName);
        return;
    default:
        return;
    }
}

// What the columns of one tsSet call share. The two texts are references, so the struct must not
// outlive them, and defaults that tsSet adds to the working copy between columns are seen here at
// once.
struct ColumnWalk {
    const QString& style; // the working copy, with the column defaults filled in
    const QString& tagged; // the repaired style the grid keeps
    int32_t formId;
    int16_t formIndex;
    bool editAllowed;
    // Font text of the latest column without pictures; starts null, which finishLook reads as no
    // font to take over.
    QString lastFont;
};

// Adds the column of the style position when its field can be shown.
void addStyleColumn(grid::Grid& grid, ColumnWalk& walk, int32_t position, int32_t count)
{
    const QString& style = walk.style;
    const int32_t id = styleNum(style, QStringLiteral("ts_col_id") + QString::number(position));
    const QString key = QString::number(id);

    int32_t colorA = -1;
    int32_t colorB = -1;
    int32_t ruleCount = 0;
    // The colours found for the current record are not used here. The call is made for the rule
    // count, and it leaves the rules compiled in the cache.
    tsGetRuleColors(gDatabase.curRecord, walk.tagged, id, colorA, colorB, ruleCount);
    // tsSet has marked the grid as having no colour rules; one column with rules is enough to take
    // the mark back.
    if (ruleCount > 0)
        txIntMapSet(gTableViewState.gridNoColorRules, styledGridKey(grid), 0);

    // Stays -1 for ids of 0 and below, which are not looked up among the form's elements.
    int16_t elementIndex = -1;
    if (walk.formIndex >= 0 && id > 0)
        elementIndex = frElementIndex(id, formAt(walk.formIndex));
    // Ids below 0 are special columns and pass without being looked up in the form.
    if (id >= 0 && !neFormHasElement(walk.formId, id))
        return;
    // An element marked NoData gets no column. Testing the index first also keeps -1 out of the
    // array.
    if (id > 0 && (elementIndex < 0 || formAt(walk.formIndex).Elements[size_t(elementIndex)].NoData != 0))
        return;
    // Column numbers start at 1, so 0 means the key is free. A repeated id is reported and the
    // column already there is kept.
    if (const int same = grid.columnNumber(key); same != 0) {
        suMsgBox(QStringLiteral("Error: Same: ") + QString::number(same) + u'-'
            + QString::number(grid.columnCount()));
        return;
    }
    const QString title = tsGetColumnTitle(style, walk.formId, id, true);

    // Added without a caption; a column that gets a header picture below keeps it empty.
    const int column = grid.addColumn(key, QString());
    // The last listed position is given no width, since finishLook lets the last column stretch
    // when ts_nofitlastcol is 0.
    const bool fitted = position == count - 1 && styleNum(style, QStringLiteral("ts_nofitlastcol")) != 1;
    if (!fitted)
        grid.setColumnWidth(column, columnNum(style, "ts_col_width", id));

    grid::CellStyle look;
    look.backColor = ui::toQColor(columnNum(style, "ts_col_colb", id));
    look.foreColor = ui::toQColor(columnNum(style, "ts_col_colf", id));
    look.border = borderAround(styleNum(style, QStringLiteral("ts_grid_col")), borderPixels);
    // A column without an alignment of its own aligns as its values read best: numbers right,
    // check boxes centred.
    const int valueType = elementIndex >= 0 ? qeValueType(walk.formIndex, id, false) : int(vtNone);
    // Without an element the type is vtNone, so the first test fails and the index -1 is not used.
    const bool flag = valueType == vtCheck
        && formAt(walk.formIndex).Elements[size_t(elementIndex)].Kind == ElFlag;
    const QString alignKey = QStringLiteral("ts_col_align") + QString::number(id);
    // A stored "0" counts as an alignment of its own: a number column with it stays left, while
    // the same column without the key gets 1, right.
    const int32_t align = !ParGet(style, alignKey).isEmpty() ? ParGetNum(style, alignKey)
        : flag                                              ? 2
        : valueType == vtNumber                             ? 1
                                                            : 0;
    switch (align) {
    case 0:
        look.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case 1:
        look.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case 2:
        look.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        break;
    // A value outside 0 to 2 leaves the alignment unset.
    default:
        break;
    }
    // Without this the selection colours would cover the rule colours in a selected row.
    if (ruleCount > 0 && styleNum(style, QStringLiteral("ts_sel_hide")) == 1)
        grid.setColumnNoSelectionColor(column, true);
    grid.setColumnLocked(column, true);

    bool picture = false;
    if (flag)
        grid.setColumnCellKind(column, grid::CellKind::CheckBox);
    if (id == formIconColumn) {
        grid.setColumnDataType(column, grid::DataType::Long);
        grid.setColumnCellKind(column, grid::CellKind::ImageIndex);
        grid.setColumnHeaderPicture(column, columnHeaderPicture(QStringLiteral("dbnext")));
    } else if (id == -41 || id == -40) {
        grid.setColumnHeaderPicture(column, columnHeaderPicture(QStringLiteral("attach")));
    } else if (id == -51 || id == -50) {
        grid.setColumnHeaderPicture(column, columnHeaderPicture(QStringLiteral("link")));
    } else {
        // An image element that stores a file is drawn as a picture, without the cell border.
        if (elementIndex >= 0 && qeValueType(walk.formIndex, id, false) == vtFile
            && formAt(walk.formIndex).Elements[size_t(elementIndex)].Kind == ElImage) {
            picture = true;
            grid.setColumnDataType(column, grid::DataType::Picture);
            look.border.reset();
        }
        grid.setColumnCaption(column, title);
    }
    const QString fontText = ParGet(style, QStringLiteral("ts_col_font") + key);
    // A picture column has no text, so it takes no font and does not pass one on to the selection.
    if (!picture) {
        tsSetStyleFont(look, suTextToFont(fontText));
        walk.lastFont = fontText;
    }
    // Set after the branches above, which may still drop the border or add the font.
    grid.setColumnStyle(column, look);

    // Columns with ids of 0 and below stay read-only even when the style allows editing.
    const bool readOnly = id <= 0 || !walk.editAllowed;
    // Has to come before setFieldEditor, which locks formula and lookup columns again; the other
    // way round they would be left unlocked.
    grid.setColumnLocked(column, readOnly);
    if (id > 0 && walk.editAllowed && elementIndex >= 0)
        setFieldEditor(grid, column, walk.formIndex, elementIndex, suTextToFont(fontText).Name);
}

void finishLook(grid::Grid& grid, const QString& style, const QString& lastFont)
{
    const int32_t gridColor = styleNum(style, QStringLiteral("ts_grid_col"));

    // Built from nothing instead of read back, so no part of an earlier style's selection lingers.
    grid::CellStyle selection;
    if (!lastFont.isNull())
        tsSetStyleFont(selection, suTextToFont(lastFont));
    selection.backColor = styleColor(style, QStringLiteral("ts_sel_colb"));
    selection.foreColor = styleColor(style, QStringLiteral("ts_sel_colf"));
    selection.border = borderAround(gridColor, borderPixels);
    // The gradient starts from the selection background, which was set just above and therefore
    // holds a value.
    if (styleNum(style, QStringLiteral("ts_sel_gradient")) != 0)
        selection.gradient
            = grid::Gradient { *selection.backColor, styleColor(style, QStringLiteral("ts_sel_colb2")) };
    grid.setStyle(QStringLiteral("Selection"), selection);

    grid.setLastColumnStretched(styleNum(style, QStringLiteral("ts_nofitlastcol")) == 0);

    if (styleNum(style, QStringLiteral("ts_grid")) != 0) {
        const bool raised = styleNum(style, QStringLiteral("ts_grid3d")) != 0;
        grid.setGridLines(raised ? grid::GridLines::Raised : grid::GridLines::Flat, ui::toQColor(gridColor));
    } else {
        grid.setGridLines(grid::GridLines::None, ui::toQColor(gridColor));
    }

    const bool header = styleNum(style, QStringLiteral("ts_header")) != 0;
    grid.setHeaderRowCount(header ? 1 : 0);
    if (header) {
        grid::CellStyle heading = grid.style(QStringLiteral("Heading"));
        const int32_t back = styleNum(style, QStringLiteral("ts_header_colb"));
        heading.backColor = ui::toQColor(back);
        heading.foreColor = styleColor(style, QStringLiteral("ts_header_colf"));
        // Width 0 is paired with shades of the header's own background, not of the grid colour.
        heading.border = borderAround(back, 0);
        tsSetStyleFont(heading, suTextToFont(ParGet(style, QStringLiteral("ts_header_font"))));
        heading.alignment = Qt::AlignCenter;
        grid.setStyle(QStringLiteral("Heading"), heading);
        // Measured after the header font is in place, so the height follows the font the header
        // will show.
        const QFontMetrics metrics(heading.font.value_or(grid.font()));
        const int textPixels = metrics.boundingRect(QStringLiteral("Ww12346789gkqry")).height();
        // Three spare pixels are added: text 14 pixels high gives a header of 17.
        grid.setHeaderHeight((textPixels + 3) * grid::twipsPerPixel);
    }
}

} // namespace

// Lays the font over the one the style has, or over a default QFont if it has none, and so always
// leaves the style with a font.
void tsSetStyleFont(grid::CellStyle& style, const FontSpec& font)
{
    // Qt fonts carry no character set: the program's one (gCharset) needs no setting here.
    style.font = fontOver(font, style.font.value_or(QFont()));
}

void tsSet(QWidget*, grid::Grid& grid, const QString& givenStyle)
{
    // gParFound is read next for this very key, so no other key may be read in between.
    const int32_t formId = styleNum(givenStyle, QStringLiteral("ts_form_id"));
    const bool namesForm = gParFound; // a style without the key names no form, rightly or wrongly
    int16_t formIndex = -1;
    // A form id of -1 stands for no form and passes without a message. After an unknown id is
    // reported the grid is still built, with formIndex -1.
    if (formId != -1) {
        formIndex = frFormIndex(formId);
        if (formIndex < 0 && namesForm)
            suMsgBox(QStringLiteral("ERROR: tsSet, Incorrect Form ID"));
    }
    // Redrawing stays off until the last line, so a return added in between would have to switch
    // it on again.
    grid.setRedraw(false);

    QString tagged = givenStyle;
    tsDropMissingColumns(tagged);
    // The grid keeps the repaired text, not the caller's, so later readers of the tag do not meet
    // the dropped columns.
    grid.setTag(tagged);
    const bool editAllowed = styleNum(tagged, QStringLiteral("ts_edit_allow")) != 0;
    // Must be read before setBackColor below changes it. The first styled grid supplies the value,
    // and styles without a background of their own return to it; 0 means not taken yet.
    if (gTableViewState.defaultGridBackColor == 0)
        gTableViewState.defaultGridBackColor = ui::fromQColor(grid.backColor());
    txIntMapSet(gTableViewState.gridFormIds, styledGridKey(grid), formId);

    grid.setBackColor(ui::toQColor(styleNum(tagged, QStringLiteral("ts_back_col_u")) == 1
            ? styleNum(tagged, QStringLiteral("ts_back_col"))
            : gTableViewState.defaultGridBackColor));
    setStyleBackPicture(grid, tagged);
    setRowTransparency(grid, tagged);

    grid.setSelectionMode(grid::SelectionMode::Multiple);
    grid.setEditingAllowed(editAllowed);
    tsTakeMenuImages(grid);
    // Level 0 gives rows of 20 pixels, each level 10 more.
    const int32_t level = std::max(0, styleNum(tagged, QStringLiteral("ts_row_height")));
    grid.setDefaultRowHeight((20 + 10 * level) * grid::twipsPerPixel);

    grid.removeAllColumns();
    // The order is fixed: it gives these columns the cell indexes 0, 1 and 2 and makes 4 the
    // number of the first style column.
    const struct {
        const char* key;
        grid::DataType type;
    } hidden[] = { { recordIdColumnKey, grid::DataType::Long },
        { loadedFlagColumnKey, grid::DataType::Integer }, { dependencyColumnKey, grid::DataType::Text } };
    for (const auto& h : hidden) {
        const int column = grid.addColumn(QLatin1String(h.key));
        grid.setColumnDataType(column, h.type);
        grid.setColumnHidden(column, true);
        grid.setColumnLocked(column, true);
    }

    // Has to precede the column loop, where a column with rules sets the mark to 0.
    txIntMapSet(gTableViewState.gridNoColorRules, styledGridKey(grid), 1);
    // Applying the same style text again would otherwise go on with the rules compiled earlier.
    resetRuleColorCache();

    // Defaults go into a copy, so the tag stays as it was stored and rule lookups with it hit the
    // same cache.
    QString working = tagged;
    ColumnWalk walk { working, tagged, formId, formIndex, editAllowed, QString() };
    const int32_t count = listedColumnCount(tagged);
    for (int32_t position = 0; position < count; ++position) {
        // Comes before addStyleColumn, which reads the widths, colours and fonts that the defaults
        // supply.
        tsEnsureColumnDefaults(
            working, styleNum(tagged, QStringLiteral("ts_col_id") + QString::number(position)));
        addStyleColumn(grid, walk, position, count);
    }
    finishLook(grid, working, walk.lastFont);

    grid.removeAllRows();
    tsFillRowsAsShown(grid);
    grid.setRedraw(true);
}

void resetTableStyleGrids()
{
    txIntMapClear(gTableViewState.gridFormIds);
    txIntMapClear(gTableViewState.gridNoColorRules);
    // With 0 the next tsSet takes the default background from its grid again.
    gTableViewState.defaultGridBackColor = 0;
}

} // namespace korva
