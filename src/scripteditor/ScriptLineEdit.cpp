// Adding and editing script lines in the dialog of their kind, deleting and moving lines,
// commenting lines out and in, and the menus, keys, buttons and timers that reach them.
#include "scripteditor/ScriptForm.h"

#include "actions/StoredScript.h"
#include "actionwindows/SelectActForm.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/ActionLineEdit.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/TextFormulaEdit.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "store/RuleSets.h"

#include <QScopedValueRollback>

#include <optional>

namespace korva {

namespace {

// Changes the script held in ScriptLines and brings the grid into line with it afterwards. AddLine
// and EditCurrentLine choose a dialog by the line's kind and store its result as the line's text
// and parameters; a new line goes below the current one. Some menu and key handlers only note a
// pending request and start a timer, whose handler takes the request and opens the dialog.
// ScriptLines and ScriptLineCount must stay in step, and the debugger's view ignores the grid's
// editing keys and clicks.
constexpr int16_t goToCodeBase = 100;
constexpr int16_t keyOpenBracket = 219;
constexpr int16_t keyCloseBracket = 221;
constexpr int16_t spareLines = 5;

const QString editLineCommand = QStringLiteral("editline");
const QString varNameKey = QStringLiteral("varname");
// Indexed by the item number of the variable menu, so the order here must follow that menu.
const char* const variableContexts[] = { "vt", "vm", "vu", "vr", "vf" };

// The flag is shared by the whole program, so read it straight after the dialog it concerns.
bool cancelled()
{
    return gProgram.dialogCancelled == QLatin1String("1");
}

// An action line edited in the action dialog, its result variable typed in the dialog's
// variable box; nothing when the user cancelled.
std::optional<QString> editActionLine(
    const QString& line, const VarNameLists& vars, const QString& context, QString& varName)
{
    SelectActForm& dialog = gSelectActForm();
    // The name goes into the shared dialog before it opens and is read back only on acceptance, so
    // a cancel leaves the caller's varName as it was.
    dialog.VarText->setText(varName);
    const QString edited = suEditActionLine(line, vars, context);
    if (dialog.CancelButt->Tag() == QLatin1String("1"))
        return std::nullopt;
    varName = dialog.VarText->Text();
    return edited;
}

// Names that differ only in case or outer blanks are stored alike: " Total " becomes "total".
QString cleanVarName(const QString& name)
{
    return name.trimmed().toLower();
}

} // namespace

// Each cancelled dialog returns before the insertion, so the script stays as it was. With
// noRefresh the caller has to update the grid and the variables itself.
void ScriptForm::AddLine(int16_t kind, const QString& textOrContext, bool noRefresh)
{
    using namespace ScriptLineKind;
    // Makes the vector exactly as long as the count, which the insertion position below relies on.
    ScriptLines.resize(size_t(ScriptLineCount));
    ScriptLines.reserve(size_t(ScriptLineCount) + spareLines);
    const int32_t current = sLineNow();
    ScriptLine line { kind, QString(), QString() };
    switch (kind) {
    case Action:
        // A user function call needs no dialog: "ufun12" puts "12" into the first parameter.
        if (textOrContext.startsWith(QLatin1String("ufun"))) {
            ActionLine call;
            call.Code = QStringLiteral("ufunction");
            call.P[0] = QString::number(textOrContext.mid(4).toLongLong());
            line.Text = pvBuildActionLine(call);
        } else {
            QString varName;
            const std::optional<QString> text = editActionLine(QString(), VarLists, textOrContext, varName);
            if (!text)
                return;
            line.Text = *text;
            ParSet(line.Params, varNameKey, cleanVarName(varName));
        }
        break;
    case If:
    case ElseIf: {
        RuleSet set;
        frInitRuleSet(set, 0, 0);
        if (!suEditRuleSet(set))
            return;
        line.Text = frRuleSetToText(set);
        break;
    }
    case Comment:
        // An empty comment is accepted; only a cancel drops the line.
        line.Text = suInputBox(txGetText(1786, 0), QString(), false, {}, true);
        if (cancelled())
            return;
        break;
    case Ask:
        line.Text = suEditTextFormula(txGetText(1786, 2), -1, txGetText(1786, 1));
        if (cancelled())
            return;
        break;
    case GoTo:
    case Label:
        // A jump or label needs a name, so a blank entry adds nothing, just like a cancel.
        line.Text = suInputBox(txGetText(1789, 0), QString()).trimmed();
        if (line.Text.isEmpty() || cancelled())
            return;
        break;
    case CycleBegin: {
        QString varName;
        const std::optional<QString> text = editActionLine(QString(), VarLists, QStringLiteral("for"), varName);
        if (!text)
            return;
        line.Text = *text;
        // A cycle keeps no result variable; whatever was typed in the variable box is dropped.
        ParSet(line.Params, varNameKey, QString());
        break;
    }
    // The other kinds take no input and are inserted with empty text.
    default:
        break;
    }
    // Below the current line, or first in an empty script: current 4 inserts at 5, current -1 at
    // 0.
    const int32_t at = current < 0 ? 0 : current + 1;
    ScriptLines.insert(ScriptLines.begin() + at, line);
    ++ScriptLineCount;
    if (!noRefresh) {
        RefillLineGrid(at);
        SetScriptVars();
    }
}

// An index outside the script is ignored. The refill asks for the same index, where the following
// line now stands.
void ScriptForm::DeleteLine(int32_t index, bool noRefresh)
{
    if (index < 0 || index >= ScriptLineCount)
        return;
    ScriptLines.resize(size_t(ScriptLineCount));
    ScriptLines.erase(ScriptLines.begin() + index);
    --ScriptLineCount;
    if (!noRefresh)
        RefillLineGrid(index);
}

void ScriptForm::EditCurrentLine()
{
    using namespace ScriptLineKind;
    const int32_t current = sLineNow();
    if (current < 0)
        return;
    ScriptLine& line = ScriptLines[size_t(current)];
    switch (line.Tip) {
    case Action: {
        QString varName = ParGet(line.Params, varNameKey);
        if (const std::optional<QString> text = editActionLine(line.Text, VarLists, QString(), varName)) {
            line.Text = *text;
            ParSet(line.Params, varNameKey, cleanVarName(varName));
        }
        break;
    }
    case If:
    case ElseIf: {
        RuleSet set;
        frInitRuleSet(set, 0, 0);
        const bool whole = suRuleSetToEdit(set, line.Text, false);
        // The dialog call must come first: with whole tested first, a true value would skip the
        // dialog. When whole is true, the text is rebuilt from the set even if the dialog returns
        // false.
        if (suEditRuleSet(set) || whole)
            line.Text = frRuleSetToText(set);
        break;
    }
    case Comment:
        line.Text = suInputBox(txGetText(1786, 0), line.Text, false, {}, true);
        break;
    case Ask:
        line.Text = suEditTextFormula(line.Text, -1, txGetText(1786, 1));
        break;
    case GoTo:
    case Label: {
        const QString text = suInputBox(txGetText(1789, 0), line.Text).trimmed();
        // A blank or cancelled entry keeps the old name.
        if (!text.isEmpty() && !cancelled())
            line.Text = text;
        break;
    }
    case CycleBegin: {
        QString varName;
        if (const std::optional<QString> text = editActionLine(line.Text, VarLists, QStringLiteral("for"), varName))
            line.Text = *text;
        break;
    }
    // Kinds with nothing to edit, commented-out lines among them, get a message and no redraw.
    default:
        suMsgBox(txGetText(1781, 3), MsgBoxInformation);
        return;
    }
    // No line has moved, so redrawing this row is enough; its height and the variables may have
    // changed with the text.
    RenderLine(current, false);
    sLineList->fitRowHeights();
    SetScriptVars();
}

// Swaps the line with its neighbour and selects it in its new place, so repeated moves carry the
// same line along. Past either end, or without a current line, it only beeps.
void ScriptForm::MoveLine(int16_t direction)
{
    const int32_t current = sLineNow();
    const int32_t target = direction == 0 ? current - 1 : current + 1;
    if (current < 0 || target < 0 || target >= ScriptLineCount) {
        ui::Beep();
        return;
    }
    std::swap(ScriptLines[size_t(current)], ScriptLines[size_t(target)]);
    RefillLineGrid(target);
}

// Toggles the line. The real kind waits in the parameter "commented_tip" while Text stays
// untouched, so restoring needs only the kind. Comment lines are left alone.
void ScriptForm::CommentLine()
{
    using namespace ScriptLineKind;
    const int32_t current = sLineNow();
    if (current < 0)
        return;
    ScriptLine& line = ScriptLines[size_t(current)];
    if (line.Tip == Comment)
        return;
    if (line.Tip == CommentedOut) {
        line.Tip = static_cast<int16_t>(ParGet(line.Params, QStringLiteral("commented_tip")).toInt());
    } else {
        const int row = current + 1;
        ParSet(line.Params, QStringLiteral("commented_tip"), QString::number(line.Tip));
        // The shown icon and text must be saved before RenderLine draws the row anew.
        ParSet(line.Params, QStringLiteral("commented_icon"), sLineList->cellText(row, 2));
        ParSet(line.Params, QStringLiteral("commented_text"), sLineList->cellText(row, 3));
        line.Tip = CommentedOut;
    }
    RenderLine(current, false);
    fitNumberColumns();
}

// A second request before the timer fires replaces the first.
void ScriptForm::requestAdd(int16_t code)
{
    PendingAddCode = code;
    MenuTimer->setEnabled(true);
}

void ScriptForm::requestCommand(const QString& command)
{
    PendingCommand = command;
    mnuPTimer->setEnabled(true);
}

void ScriptForm::MenuTimer_Timer()
{
    // Stopped first, so that the timer cannot fire again while a dialog is open.
    MenuTimer->setEnabled(false);
    const QString variable = mnuAddVar->Tag();
    if (!variable.isEmpty()) {
        mnuAddVar->setTag(QString());
        const int item = variable.toInt();
        if (item >= 0 && item < int(std::size(variableContexts)))
            AddLine(ScriptLineKind::Action, QLatin1String(variableContexts[item]), false);
    }
    // Taken and cleared before AddLine runs, so no request is carried out twice.
    const int16_t code = std::exchange(PendingAddCode, int16_t(0));
    // Codes 1 to 99 are a kind plus one, leaving 0 for none; 100 to 105 count on from GoTo, so 102
    // adds kind GoTo + 2. Those kinds must stay consecutive.
    if (code > 0 && code < goToCodeBase)
        AddLine(static_cast<int16_t>(code - 1), QString(), false);
    else if (code >= goToCodeBase && code <= goToCodeBase + 5)
        AddLine(static_cast<int16_t>(ScriptLineKind::GoTo + code - goToCodeBase), QString(), false);
}

// Takes only the edit command; another command stays in PendingCommand.
void ScriptForm::mnuPTimer_Timer()
{
    mnuPTimer->setEnabled(false);
    if (PendingCommand == editLineCommand) {
        PendingCommand.clear();
        EditCurrentLine();
    }
}

void ScriptForm::mnuEdit_Click()
{
    requestCommand(editLineCommand);
}

void ScriptForm::mnuAdd2_Click(int16_t Index)
{
    if (Index == 0)
        AddLine(ScriptLineKind::Action, QStringLiteral("no_var"), false);
    else
        AddLine(ScriptLineKind::Comment, QString(), false);
}

// The item travels in the menu's Tag, not in PendingAddCode; item 0 is the text "0", so an empty
// Tag can mean no request.
void ScriptForm::mnuAddVar2_Click(int16_t Index)
{
    mnuAddVar->setTag(QString::number(Index));
    MenuTimer->setEnabled(true);
}

// The timer subtracts the one again, so the item numbers of this menu must equal the line kinds.
void ScriptForm::mnuAddIf2_Click(int16_t Index)
{
    requestAdd(static_cast<int16_t>(Index + 1));
}

void ScriptForm::mnuAddGoTo2_Click(int16_t Index)
{
    requestAdd(static_cast<int16_t>(goToCodeBase + Index));
}

void ScriptForm::ActionButt_Click()
{
    AddLine(ScriptLineKind::Action, QStringLiteral("b"), false);
}

// The variable, rule and go-to buttons only open a menu, whose own handler adds the line.
void ScriptForm::ruleBar_ButtonClick(const QString& Key)
{
    if (Key == QLatin1String("add_action"))
        AddLine(ScriptLineKind::Action, QStringLiteral("b"), false);
    else if (Key == QLatin1String("add_comment"))
        AddLine(ScriptLineKind::Comment, QString(), false);
    else if (Key == QLatin1String("add_variable"))
        PopupMenu(mnuAddVar);
    else if (Key == QLatin1String("add_rule"))
        PopupMenu(mnuAddIf);
    else if (Key == QLatin1String("add_goto"))
        PopupMenu(mnuAddGoTo);
    else if (Key == QLatin1String("del"))
        EditCommand(3);
    else if (Key == QLatin1String("ufprops"))
        mnuUFProps->action()->trigger();
}

void ScriptForm::sLineList_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    if (IsDebugView)
        return;
    const int16_t vk = ui::vkFromQtKey(key);
    switch (vk) {
    case 13:
        requestCommand(editLineCommand);
        break;
    case 46:
        EditCommand(3);
        break;
    case 45:
        AddLine(ScriptLineKind::Action, QStringLiteral("b"), false);
        break;
    case keyOpenBracket:
        MoveLine(0);
        break;
    case keyCloseBracket:
        MoveLine(1);
        break;
    default:
        return;
    }
    // Reached only by handled keys; the others return above and keep the grid's own behaviour.
    cancel = true;
}

void ScriptForm::sLineList_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point)
{
    const grid::HitResult hit = sLineList->hitTest(point);
    // Recorded for every button and before the early return, because the double-click handler
    // relies on it.
    MouseOnCell = hit.area == grid::HitArea::DataCell;
    if (button != Qt::RightButton || IsDebugView)
        return;
    PopupMenu(MouseOnCell ? mnuEditM : mnuAdd);
}

void ScriptForm::sLineList_DblClick()
{
    if (IsDebugView || !MouseOnCell)
        return;
    // A double click that toggles a hidden block does not also open the editor.
    if (!ToggleHiddenBlock(false))
        requestCommand(editLineCommand);
}

void ScriptForm::sLineList_RowActivated(int)
{
    // Repeating the request before the timer fires still opens one dialog, since it only stores
    // the same command again.
    if (!IsDebugView)
        requestCommand(editLineCommand);
}

} // namespace korva
