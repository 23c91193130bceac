// The line grid of the script editor: one row per line, its number, icon and readable text,
// indented by nesting level and coloured by kind; collapsed blocks show a summary on their head.
#include "scripteditor/ScriptForm.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionDescription.h"
#include "actions/ActionsState.h"
#include "actions/ParValueDescription.h"
#include "actions/StoredScript.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <QFont>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

// Column numbers start at 1, and so do the grid rows that hold lines: line i of the script is in
// row i + 1.
constexpr int numberColumn = 1;
constexpr int iconColumn = 2;
constexpr int textColumn = 3;
// Widths are given in pixels here and multiplied by grid::twipsPerPixel when setupLineGrid hands
// them to the grid.
constexpr int narrowColumnPixels = 20;
constexpr int textColumnPixels = 50;
constexpr int summaryLines = 2;

const QString lineBreak = QStringLiteral("\r\n");
const QString hiddenKey = QStringLiteral("hidden");

// The flag is kept in the line's Params and not in the grid, so a collapsed block stays collapsed
// when RefillLineGrid throws all rows away and builds them again. A value other than "1" counts as
// visible; ToggleHiddenBlock writes "0" when it opens a block.
bool lineHidden(const ScriptLine& line)
{
    return ParGet(line.Params, hiddenKey) == QLatin1String("1");
}

bool isMiddle(const ScriptLine& line)
{
    return pvGetLineBlockRole(line) == BlockRole::Middle;
}

// Kinds that end a collapsed block's summary.
bool endsSummary(int16_t kind)
{
    using namespace ScriptLineKind;
    return kind == If || kind == ElseIf || kind == Else || kind == Comment || kind == EndIf;
}

QString varRefOf(const QString& name)
{
    return pvMakeVarRef(name);
}

// The loop's code chooses the words and P[0], the loop variable in all five forms, is shown as a
// variable reference; the other arguments appear as they were typed. A code not listed here gives
// an empty text, so the row then shows the cycle icon alone.
QString cycleText(const QString& text)
{
    const ActionLine a = pvParseActionLine(text);
    const auto& P = a.P;
    const auto T = [](int group, int item) { return txGetText(group, item); };
    if (a.Code == QLatin1String("for_regexp"))
        return T(4850, 0) + u' ' + varRefOf(P[0]) + QStringLiteral(" = ") + T(4850, 1) + QStringLiteral(" '")
            + P[1] + QStringLiteral("' ") + T(4850, 2) + QStringLiteral(" '") + P[2] + u'\'';
    if (a.Code == QLatin1String("for_sql"))
        return T(5550, 0) + u' ' + varRefOf(P[0] + QStringLiteral("...")) + QStringLiteral(" = ") + T(5550, 1)
            + QStringLiteral(" \"") + P[1] + u'"';
    if (a.Code == QLatin1String("for_list"))
        return T(1797, 3) + u' ' + varRefOf(P[0]) + T(1797, 4) + u' ' + P[1];
    if (a.Code == QLatin1String("for_recs"))
        return T(1797, 5) + u' ' + varRefOf(P[0]);
    if (a.Code == QLatin1String("for_int"))
        return T(1797, 6) + u' ' + varRefOf(P[0]) + T(1797, 7) + u' ' + P[1] + T(1797, 8) + u' ' + P[2]
            + T(1797, 9) + u' ' + P[3];
    return {};
}

// The icon index of a fixed menu image key.
int iconOf(const QString& key)
{
    return menuImageIndex(key);
}

// Serves both If and ElseIf. The word that sets an ElseIf apart is not added here but in
// RenderLine, in the step for middle lines.
QString conditionText(const ScriptLine& line)
{
    return txGetText(1798, 0) + u' ' + pvDescribeParValue(161, line.Text) + u' ' + txGetText(1798, 3);
}

} // namespace

// Must run before RefillLineGrid, which writes into the columns made here. A style is read,
// changed and set back as a whole, so the settings not touched here are kept.
void ScriptForm::setupLineGrid()
{
    tsSetupPlainList(*sLineList, 3);
    tsTakeMenuImages(*sLineList);
    sLineList->setSelectionMode(grid::SelectionMode::Multiple);
    setListSelectionLook(*sLineList, QColor(200, 200, 255), QColor(200, 200, 255), QColor(0, 0, 0));
    sLineList->setLastColumnStretched(true);
    const QColor narrowBack(255, 255, 200);
    for (int column : { numberColumn, iconColumn }) {
        sLineList->addColumn();
        sLineList->setColumnWidth(column, narrowColumnPixels * grid::twipsPerPixel);
        grid::CellStyle look = sLineList->columnStyle(column);
        look.backColor = narrowBack;
        sLineList->setColumnStyle(column, look);
    }
    sLineList->setColumnCellKind(iconColumn, grid::CellKind::ImageIndex);
    sLineList->setColumnDataType(iconColumn, grid::DataType::Long);
    sLineList->addColumn();
    sLineList->setColumnWidth(textColumn, textColumnPixels * grid::twipsPerPixel);
    // A text can hold line breaks, put in by RenderLine for #RETURN# marks, so its cell has to
    // show several lines.
    sLineList->setColumnMultiLine(textColumn, true);
    grid::CellStyle textLook = sLineList->columnStyle(textColumn);
    textLook.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    sLineList->setColumnStyle(textColumn, textLook);
    setCourierFont(*sLineList);
}

// Builds the text of one line and, unless textOnly is set, writes number, icon, text, visibility
// and colours to its row, which must already exist. An index outside the script gives an empty
// string and touches nothing; ToggleHiddenBlock relies on that. The returned text lacks the indent
// of its first line. With textOnly the method is used by itself to summarise hidden lines.
QString ScriptForm::RenderLine(int32_t index, bool textOnly)
{
    using namespace ScriptLineKind;
    if (index < 0 || index >= ScriptLineCount)
        return {};
    const ScriptLine& line = ScriptLines[size_t(index)];
    QColor fore(0, 0, 0);
    QColor back(255, 255, 255);
    // The colour for lines with a block role is a default; the cases below may replace it.
    if (pvGetLineBlockRole(line) != BlockRole::None)
        fore = QColor(0, 0, 240);
    QString text;
    int icon = 0;
    switch (line.Tip) {
    case Action: {
        const ActionLine action = pvParseActionLine(line.Text);
        text = pvDescribeAction(line.Text);
        const QString varName = ParGet(line.Params, QStringLiteral("varname"));
        // Actions whose code starts with "var_" keep their bare description and icon 0. Others get
        // the variable that receives their result in front, as in "x = ..." for varname x, with x
        // written as a variable reference.
        if (!action.Code.startsWith(QLatin1String("var_"))) {
            if (!varName.isEmpty())
                text = varRefOf(varName) + QStringLiteral(" = ") + text;
            const int16_t entry = pvGetActionIndex(action.Code);
            const QString key = entry >= 0 && size_t(entry) < gActionsState.actionCommands.size()
                ? pvGetActionCategoryIcon(gActionsState.actionCommands[size_t(entry)].DisplayText)
                : QString();
            if (!key.isEmpty()) {
                // The icon has to be in the menu image list before its index is asked for.
                suEnsureMenuIcon(key);
                icon = menuImageIndex(key);
            }
        }
        break;
    }
    case If:
    case ElseIf:
        text = conditionText(line);
        break;
    case EndIf:
        text = txGetText(1798, 4) + u' ';
        break;
    case Else:
        text.clear();
        break;
    case Comment:
        text = line.Text;
        fore = QColor(0, 140, 0);
        back = QColor(240, 240, 240);
        break;
    case Ask:
        text = glFillPlaceholder(txGetText(1798, 6), line.Text) + u' ' + txGetText(1798, 3);
        break;
    case GoTo:
        text = glFillPlaceholder(txGetText(1797, 0), line.Text);
        fore = QColor(0, 150, 0);
        icon = iconOf(QStringLiteral("goto"));
        break;
    case Label:
        text = line.Text + u':';
        fore = QColor(0, 150, 0);
        icon = iconOf(QStringLiteral("gotolab"));
        break;
    case CycleBegin:
        text = cycleText(line.Text);
        icon = iconOf(QStringLiteral("cycle1"));
        break;
    case CycleEnd:
        text = txGetText(1797, 1);
        icon = iconOf(QStringLiteral("cycle2"));
        break;
    case Exit:
        text = txGetText(1797, 2);
        icon = iconOf(QStringLiteral("delete"));
        break;
    case Break:
        text = txGetText(1797, 10);
        icon = iconOf(QStringLiteral("delete"));
        break;
    // A commented-out line shows the text and icon number stored in its Params; nothing is worked
    // out from its Text. Without a readable number toInt gives icon 0.
    case CommentedOut:
        text = ParGet(line.Params, QStringLiteral("commented_text"));
        icon = ParGet(line.Params, QStringLiteral("commented_icon")).toInt();
        fore = QColor(190, 190, 190);
        break;
    default:
        break;
    }

    bool underline = false;
    const bool collapsible = line.Tip == If || line.Tip == ElseIf || line.Tip == Ask;
    // A visible head followed by a hidden line is a collapsed block. The test that the line itself
    // is visible also stops the recursion: hidden lines rendered for the summary never build a
    // summary of their own.
    if (collapsible && index + 1 < ScriptLineCount && lineHidden(ScriptLines[size_t(index) + 1])
        && !lineHidden(line)) {
        // With hidden lines A, B, EndIf the summary is {A; B}: at EndIf both lines are in and the
        // block ends there. With A, B, C, EndIf the loop stops at C because two lines are already
        // taken, giving {A; B...}. If a comment comes first, the result is {...}.
        QString summary;
        int added = 0;
        for (int32_t j = index + 1; j < ScriptLineCount && lineHidden(ScriptLines[size_t(j)]); ++j) {
            const int16_t kind = ScriptLines[size_t(j)].Tip;
            if (endsSummary(kind) || added == summaryLines) {
                // An end if right after the summarised lines closes the block: nothing left out.
                if (!(kind == EndIf && (j + 1 >= ScriptLineCount || !lineHidden(ScriptLines[size_t(j) + 1]))))
                    summary += QStringLiteral("...");
                break;
            }
            if (added > 0)
                summary += QStringLiteral("; ");
            summary += RenderLine(j, true).trimmed();
            ++added;
        }
        text += QStringLiteral(" {") + summary + u'}';
        underline = true;
    }

    int level = pvGetLineNestLevel(ScriptLines, index);
    // Else and ElseIf are drawn one level further out than their nesting level, which lines them
    // up with the head of the block. An Else, whose text was left empty above, gets all its words
    // here.
    if (isMiddle(line)) {
        text = txGetText(1798, 5) + u' ' + text;
        --level;
    }
    // Keeps the indent from going negative, for example for a middle line whose nesting level is
    // 0.
    level = std::max(0, level);
    const QString indent(2 * level, u' ');
    static const QRegularExpression returnMark(
        QStringLiteral("#RETURN#"), QRegularExpression::CaseInsensitiveOption);
    // Marks become line breaks first, so that the next replacement indents those lines too. At
    // level 2 each continued line starts with four spaces.
    text.replace(returnMark, lineBreak);
    text.replace(lineBreak, lineBreak + indent);
    if (textOnly)
        return text;

    const int row = index + 1;
    QString number = QString::number(row);
    if (line.Tip == CommentedOut)
        number += u'C';
    else if (ParGet(line.Params, QStringLiteral("break")) == QLatin1String("1"))
        number += u'B';
    sLineList->setCellValue(row, numberColumn, number);
    sLineList->setCellValue(row, iconColumn, icon);
    sLineList->setCellValue(row, textColumn, QString(indent + text));
    sLineList->setRowHidden(row, lineHidden(line));
    grid::CellStyle look = sLineList->rowStyle(row);
    look.foreColor = fore;
    look.backColor = back;
    look.underline = underline;
    sLineList->setRowStyle(row, look);
    return text;
}

// Builds all rows anew from ScriptLines and selects selectIndex; a value outside the script, such
// as the -1 passed by Init, selects the last line. Redrawing is off until the rows, selection and
// sizes are settled.
void ScriptForm::RefillLineGrid(int32_t selectIndex)
{
    sLineList->setRedraw(false);
    sLineList->removeAllRows();
    for (int32_t i = 0; i < ScriptLineCount; ++i) {
        // The row must be there before RenderLine writes to row i + 1.
        sLineList->appendRow();
        RenderLine(i, false);
    }
    // Rendering may have added category icons to the menu image list.
    tsTakeMenuImages(*sLineList);
    const bool hasLines = ScriptLineCount > 0;
    if (hasLines)
        SelectLine(
            selectIndex < 0 || selectIndex >= ScriptLineCount ? ScriptLineCount - 1 : selectIndex);
    mnuEdit->setEnabled(hasLines);
    for (int16_t i : { 0, 1, 3 })
        mnuEdit2(i)->setEnabled(hasLines);
    if (hasLines)
        fitNumberColumns();
    sLineList->setRedraw(true);
    EmptyScriptPic->setVisible(!hasLines);
}

// The text column's width is noted before fitColumnWidths, which would fit that column as well,
// and is put back afterwards.
void ScriptForm::fitNumberColumns()
{
    sLineList->fitRowHeights();
    // The number and icon columns fit their contents; the text column keeps the rest.
    const int textWidth = sLineList->columnWidth(textColumn);
    sLineList->fitColumnWidths();
    sLineList->setColumnWidth(textColumn, textWidth);
}

// The old selection is cleared first because the grid allows several selected rows. An index
// outside the script leaves the selection alone.
void ScriptForm::SelectLine(int32_t index)
{
    if (index < 0 || index >= ScriptLineCount)
        return;
    sLineList->clearSelection();
    sLineList->setCurrentRow(index + 1);
    sLineList->ensureVisible(index + 1);
}

// Opens the block whose head is the current line, or collapses the block whose EndIf is the
// current line. With searchForward the next visible EndIf at or below the current line is taken.
// False means there was nothing to open or collapse; true also covers the case where a message has
// already been shown, so the caller adds none.
bool ScriptForm::ToggleHiddenBlock(bool searchForward)
{
    using namespace ScriptLineKind;
    int32_t current = sLineNow();
    if (current < 0)
        return false;
    if (current + 1 < ScriptLineCount && lineHidden(ScriptLines[size_t(current) + 1])) {
        // The whole run of hidden lines is opened, so a block that was collapsed inside this one
        // comes out open as well.
        int32_t j = current + 1;
        for (; j < ScriptLineCount && lineHidden(ScriptLines[size_t(j)]); ++j) {
            ParSet(ScriptLines[size_t(j)].Params, hiddenKey, QStringLiteral("0"));
            RenderLine(j, false);
        }
        // The loop leaves j on the first visible line, or on ScriptLineCount, which RenderLine
        // ignores.
        RenderLine(j, false);
        // Rendered after the flags are cleared, because the summary on the head depends on whether
        // the next line is hidden.
        RenderLine(current, false);
        sLineList->fitRowHeights();
        return true;
    }
    if (searchForward) {
        // The nearest EndIf wins, even if it belongs to an inner block. For If, If, Action, EndIf,
        // EndIf with the first line current, the fourth line is found and the inner block
        // collapses.
        for (int32_t j = current; j < ScriptLineCount; ++j) {
            if (!lineHidden(ScriptLines[size_t(j)]) && ScriptLines[size_t(j)].Tip == EndIf) {
                current = j;
                SelectLine(j);
                break;
            }
        }
    }
    if (ScriptLines[size_t(current)].Tip != EndIf)
        return false;
    // The head is the closest earlier line on the same nesting level as the EndIf; lines in
    // between on other levels are passed over.
    const int level = pvGetLineNestLevel(ScriptLines, current);
    int32_t head = -1;
    for (int32_t j = current - 1; j >= 0; --j) {
        if (pvGetLineNestLevel(ScriptLines, j) == level) {
            head = j;
            break;
        }
    }
    if (head < 0) {
        suMsgBox(txGetText(1785, 4), MsgBoxInformation);
        return true;
    }
    sLineList->setRowHidden(current + 1, true);
    for (int32_t j = head + 1; j <= current; ++j) {
        ParSet(ScriptLines[size_t(j)].Params, hiddenKey, QStringLiteral("1"));
        RenderLine(j, false);
    }
    // The head comes after its lines, since its summary appears once the next line is marked
    // hidden. It is then selected, as the row of the EndIf can no longer be seen.
    RenderLine(head, false);
    sLineList->fitRowHeights();
    SelectLine(head);
    return true;
}

void ScriptForm::mnuHS_Click()
{
    if (!ToggleHiddenBlock(true))
        suMsgBox(txGetText(1785, 5), MsgBoxInformation);
}

} // namespace korva
