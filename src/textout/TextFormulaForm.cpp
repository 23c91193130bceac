/*
 * Edits one text formula in a window of its own and inserts references into whichever text box is
 * the current target. Init loads the text, comment, record type and variable names, points the
 * target at the window's own box and fills the menus. Menu picks, the formula editor and the
 * action-link prompts each build a piece of text and pass it to InsText, which writes to m_target;
 * SetFormat edits the target directly. Other windows use the hidden instance by calling
 * SetTextOutObj before a popup or insert method. OK leaves the text in the form's tag, cancelling
 * leaves "1" in the tag of CancelButt.
 */
#include "textout/TextFormulaForm.h"

#include "actions/ActionsState.h"
#include "actions/NameLists.h"
#include "actions/UserFunctionIndex.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/CodeForm.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormPick.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/Help.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/ShownWindows.h"
#include "dialogs/TextServices.h"
#include "dialogs/UserFunctionPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "scripteditor/ScriptEditorState.h"
#include "scripteditor/ScriptOpen.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/Timers.h"
#include "store/ValueType.h"
#include "textout/TextFormulaInserts.h"

#include <QCursor>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// Sizes and positions are in twips, 1440 to the inch: at 15 twips per pixel the window is 571 by
// 285 pixels.
constexpr double designWidth = 8565;
constexpr double designHeight = 4275;
constexpr double panelWidth = 1935;
constexpr double panelButtonWidth = 1695;
constexpr double panelButtonHeight = 495;
constexpr double bottomButtonWidth = 1215;
constexpr double bottomButtonHeight = 375;
constexpr double editLeft = 2040;
constexpr double commentGap = 120;
constexpr int16_t insertKey = 45;

// Statics do not count: a set with names only there is passed over by currentVarLists.
bool anyNames(const VarNameLists& lists)
{
    return lists.Globals.Count > 0 || lists.Locals.Count > 0 || lists.Defined.Count > 0;
}

// The variable names the menus offer: those of the editor the user works in, else the
// database's declared ones.
VarNameLists currentVarLists()
{
    // The action editor wins whenever its window is shown, even if its lists are empty; the script
    // editor's lists are used only when they hold names.
    if (suShownWindow(QStringLiteral("SelectActForm")))
        return gActionsState.actionEditVarNames;
    if (anyNames(gScriptEditorState.scriptEditorVarLists))
        return gScriptEditorState.scriptEditorVarLists;
    // Only globals and statics are read from the database.
    VarNameLists lists;
    pvClearVarLists(lists);
    pvGetGlobalVarNames(lists.Globals);
    pvGetStaticVarNames(lists.Statics);
    return lists;
}

// Item k of the array shows name k; items beyond the list hide (item 0 cannot be unloaded);
// the submenu is disabled when the list is empty.
void fillVarMenu(ui::Menu& submenu, ui::ControlArray<ui::Menu>& items, const StringList& list)
{
    // The count is kept apart from the items, so the smaller one bounds the loop: a Count of 5
    // with 3 entries shows 3.
    const int32_t count = std::min<int32_t>(list.Count, int32_t(list.Items.size()));
    for (int16_t k = 0; k < count; ++k) {
        // Items made by an earlier fill are reused; a new one is loaded only where the array has
        // none at k. Visible and enabled are set again because an earlier fill may have hidden the
        // item or SetInsFieldButt disabled it.
        ui::Menu* item = items(k) ? items(k) : items.Load(k);
        item->setCaption(list.Items[k]);
        item->setVisible(true);
        item->setEnabled(true);
    }
    // Hides what a longer list left behind: after 5 names and then 2, items 2 to 4 disappear. The
    // max keeps a negative count from giving a negative index.
    for (int16_t k = int16_t(std::max(count, 0)); k <= items.UBound(); ++k)
        items(k)->setVisible(false);
    submenu.setEnabled(count > 0);
}

} // namespace

// Members initialise in the order the class declares them, so mnuInsVar exists before the submenus
// take it as parent, and each submenu before the array that puts items into it. Captions are left
// to Form_Load.
TFForm::TFForm(QWidget* parent)
    : ui::Form(parent)
    , mnuInsVar(new ui::Menu(this))
    , mnuInsVarD(new ui::Menu(mnuInsVar))
    , mnuInsVarL(new ui::Menu(mnuInsVar))
    , mnuInsVarG(new ui::Menu(mnuInsVar))
    , mnuInsVarS(new ui::Menu(mnuInsVar))
    , mnuInsVarT(new ui::Menu(mnuInsVar))
    , mnuInsVarD2(mnuInsVarD, QStringLiteral("mnuInsVarD2"))
    , mnuInsVarL2(mnuInsVarL, QStringLiteral("mnuInsVarL2"))
    , mnuInsVarG2(mnuInsVarG, QStringLiteral("mnuInsVarG2"))
    , mnuInsVarS2(mnuInsVarS, QStringLiteral("mnuInsVarS2"))
    , mnuInsVarT2(mnuInsVarT, QStringLiteral("mnuInsVarT2"))
    , mnuInsField(new ui::Menu(this))
    , mnuInsField2(mnuInsField, QStringLiteral("mnuInsField2"))
{
    setObjectName(QStringLiteral("TFForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(designWidth), ui::pixelsFromTwips(designHeight));
    for (const auto& [menu, name] : std::initializer_list<std::pair<ui::Menu*, const char*>> {
             {mnuInsVar, "mnuInsVar"}, {mnuInsVarD, "mnuInsVarD"}, {mnuInsVarL, "mnuInsVarL"},
             {mnuInsVarG, "mnuInsVarG"}, {mnuInsVarS, "mnuInsVarS"}, {mnuInsVarT, "mnuInsVarT"},
             {mnuInsField, "mnuInsField"}})
        menu->setObjectName(QLatin1String(name));
    // Both menus are opened as pop-ups beside a button or at the mouse, so neither is shown in
    // place.
    mnuInsVar->setVisible(false);
    mnuInsField->setVisible(false);

    PanelPic = ui::placeControl<ui::PictureBox>(this, "PanelPic", 0, 0, panelWidth, designHeight);
    PanelPic->setBorderStyle(0);
    Label1 = ui::placeControl<ui::Label>(PanelPic, "Label1", 120, 75, 1575, 615);
    Label1->setAlignment(2);
    Label1->setFontBold(true);
    Label1->setWordWrap(true);
    // The buttons sit a little lower than designed: the heading takes three lines of bold text.
    const double shift = 150;
    InsVarButt = ui::placeControl<ui::Button>(PanelPic, "InsVarButt", 120, 600 + shift, panelButtonWidth, panelButtonHeight);
    InsFieldButt = ui::placeControl<ui::Button>(PanelPic, "InsFieldButt", 120, 1080 + shift, panelButtonWidth, panelButtonHeight);
    InsMathButt = ui::placeControl<ui::Button>(PanelPic, "InsMathButt", 120, 1560 + shift, panelButtonWidth, panelButtonHeight);
    InsHTMLAct = ui::placeControl<ui::Button>(PanelPic, "InsHTMLAct", 120, 2040 + shift, panelButtonWidth, panelButtonHeight);
    FormatButt = ui::placeControl<ui::Button>(PanelPic, "FormatButt", 120, 2640 + shift, panelButtonWidth, panelButtonHeight);

    CommentLab = ui::placeControl<ui::Label>(this, "CommentLab", editLeft, 120);
    CommentLab->setAutoSize(true);
    CodeText = ui::placeControl<ui::TextBox>(this, "CodeText", editLeft, 360, 6495, 2415);
    CodeText->setMultiLine(true);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", editLeft, 2880, bottomButtonWidth, bottomButtonHeight);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 6000, 2880, bottomButtonWidth, bottomButtonHeight);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 7320, 2880, bottomButtonWidth, bottomButtonHeight);
    CancelButt->setCancel(true);

    ui::on(this, &ui::Form::Load, this, &TFForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &TFForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &TFForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &TFForm::Form_QueryUnload);
    ui::on(OkButt, &ui::Button::Click, this, &TFForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &TFForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &TFForm::HelpButt_Click);
    ui::on(InsVarButt, &ui::Button::Click, this, &TFForm::InsVarButt_Click);
    ui::on(InsFieldButt, &ui::Button::Click, this, &TFForm::InsFieldButt_Click);
    ui::on(InsMathButt, &ui::Button::Click, this, &TFForm::InsMathButt_Click);
    ui::on(InsHTMLAct, &ui::Button::Click, this, &TFForm::InsHTMLAct_Click);
    ui::on(FormatButt, &ui::Button::Click, this, &TFForm::FormatButt_Click);
    ui::on(CodeText->events(), &ui::ControlEvents::KeyDown, this, &TFForm::CodeText_KeyDown);
    mnuInsField2.on(&ui::Menu::Click, this, &TFForm::mnuInsField2_Click);
    mnuInsVarD2.on(&ui::Menu::Click, this, &TFForm::mnuInsVarD2_Click);
    mnuInsVarL2.on(&ui::Menu::Click, this, &TFForm::mnuInsVarL2_Click);
    mnuInsVarG2.on(&ui::Menu::Click, this, &TFForm::mnuInsVarG2_Click);
    mnuInsVarS2.on(&ui::Menu::Click, this, &TFForm::mnuInsVarS2_Click);
    mnuInsVarT2.on(&ui::Menu::Click, this, &TFForm::mnuInsVarT2_Click);
    // Gives insertions a target even before Init or SetTextOutObj has been called.
    m_target = CodeText;
}

TFForm::~TFForm() = default;

void TFForm::Form_Load()
{
    Label1->setCaption(txGetText(1130, 3) + QLatin1Char('\n') + txGetText(1130, 4));
    InsVarButt->setCaption(txGetText(2300, 0));
    InsFieldButt->setCaption(txGetText(2300, 1));
    InsMathButt->setCaption(txGetText(2300, 2));
    InsHTMLAct->setCaption(txGetText(2305, 0));
    FormatButt->setCaption(txGetText(2300, 3));
    HelpButt->setCaption(txGetText(5, 0));
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    mnuInsVar->setCaption(txGetText(2295, 0));
    mnuInsVarD->setCaption(txGetText(2270, 0));
    mnuInsVarL->setCaption(txGetText(2270, 1));
    mnuInsVarG->setCaption(txGetText(2270, 2));
    mnuInsVarS->setCaption(txGetText(2270, 3));
    mnuInsVarT->setCaption(txGetText(2270, 4));
    mnuInsField->setCaption(txGetText(2295, 1));
    // Form_Resize leaves the panel alone, so it is made at least as tall as the screen here and
    // covers the left side at any ordinary window height.
    PanelPic->setHeight(std::max(PanelPic->Height(), ui::Screen::Height()));
    glShadeRightEdge(*PanelPic);
    suApplyCharset(this);
    suApplyCharset(CodeText);
    suApplyCharset(PanelPic);
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
    // The system names are filled on the first load only; Init refills the other menus for each
    // use.
    if (m_systemMenuFilled)
        return;
    m_systemMenuFilled = true;
    StringList names {gProgram.sysVarNames, int32_t(gProgram.sysVarNames.size())};
    fillVarMenu(*mnuInsVarS, mnuInsVarS2, names);
}

void TFForm::Form_Activate() { suSafeSetFocus(CodeText->editor()); }

void TFForm::Form_Resize()
{
    const double px = ui::Screen::TwipsPerPixelX();
    // A minimized window keeps its layout, as its size says nothing about the room for the
    // controls.
    if (windowState() & Qt::WindowMinimized)
        return;
    const double width = ui::twipsFromPixels(this->width());
    const double height = ui::twipsFromPixels(this->height());
    // The margins are fixed in pixels and the rest goes to the text box; max stops a very small
    // window from giving a negative size. At 15 twips per pixel, 8565 wide leaves 8565 - 105 -
    // 2040 = 6420 for the box.
    const double codeWidth = std::max(0.0, width - 7 * px - CodeText->Left());
    const double codeHeight = std::max(0.0, height - OkButt->Height() - 16 * px - CodeText->Top());
    CodeText->Move(CodeText->Left(), CodeText->Top(), codeWidth, codeHeight);
    // The buttons sit 8 pixels below the box, and the 16 taken off its height leave another 8
    // below them. They are placed from the right edge inwards, since OkButt's position is derived
    // from CancelButt's.
    const double buttonTop = CodeText->Top() + codeHeight + 8 * px;
    CancelButt->Move(width - 7 * px - CancelButt->Width(), buttonTop);
    OkButt->Move(CancelButt->Left() - 7 * px - OkButt->Width(), buttonTop);
    HelpButt->Move(CodeText->Left(), buttonTop);
}

void TFForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box cancels and hides, so the launcher can still read the window.
    if (unloadMode != 0)
        return;
    // Stops the unload so that the window and its tags survive; any other unload mode has returned
    // above and goes through.
    cancel = 1;
    CancelButt_Click();
}

void TFForm::OkButt_Click()
{
    // The result goes into the form's tag. CancelButt's tag stays empty as Init left it, which is
    // how a caller tells OK from cancel.
    setTag(CodeText->Text());
    Hide();
}

void TFForm::CancelButt_Click()
{
    // Only the mark is set: the form's tag still holds the text Init was given, so edits in the
    // box are not handed back.
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

void TFForm::HelpButt_Click() { suShowHelp(QStringLiteral("text_formulas.htm")); }

void TFForm::SetTextOutObj(ui::TextBox& box, int16_t clearBeforePaste)
{
    // The target is a guarded pointer: it turns null when the box is destroyed, and InsText and
    // SetFormat then do nothing.
    m_target = &box;
    // The key is the handle of the box's window, so two boxes in one window share an entry and the
    // later call decides the mode for both.
    ParSet(m_insertModes, QString::number(ui::handleOf(box.window())), QString::number(clearBeforePaste));
}

void TFForm::Init(const QString& SS, int32_t FormID, const QString& CommentSS)
{
    // Loading comes first so that Form_Load has done its setup before the values for this use are
    // put in.
    if (!isLoaded())
        load();
    m_varLists = currentVarLists();
    setCaption(txGetText(2290, 0));
    // Without a comment the box moves up into the label's place. With one, the caption must be set
    // before the label's height is read, because the label sizes itself to its text: a height of
    // 195 puts the box at 120 + 195 + 120 = 435.
    if (CommentSS.isEmpty()) {
        CommentLab->hide();
        CodeText->setTop(CommentLab->Top());
    } else {
        CommentLab->setCaption(CommentSS);
        CommentLab->show();
        CodeText->setTop(CommentLab->Top() + CommentLab->Height() + commentGap);
    }
    // The box's top has just changed and its height depends on it, so the layout is worked out
    // again even though the window kept its size.
    Form_Resize();
    m_formIndex = frFormIndex(FormID);
    CodeText->setText(SS);
    // The tag starts as the given text, so a cancelled edit still reads as the original.
    setTag(SS);
    // Clears the mark of an earlier cancel, which would otherwise make this use look cancelled
    // too.
    CancelButt->setTag(QString());
    // Takes the target back from any other window's box and sets this window to insert at the
    // caret.
    SetTextOutObj(*CodeText, 0);
    fillVarMenu(*mnuInsVarD, mnuInsVarD2, m_varLists.Defined);
    fillVarMenu(*mnuInsVarG, mnuInsVarG2, m_varLists.Globals);
    fillVarMenu(*mnuInsVarT, mnuInsVarT2, m_varLists.Statics);
    fillVarMenu(*mnuInsVarL, mnuInsVarL2, m_varLists.Locals);
    // The button stays usable without a record type, because InsFieldButt_Click then asks for one.
    InsFieldButt->setEnabled(true);
    SetInsFieldButt();
}

void TFForm::SetInsFieldButt()
{
    StringList names;
    // With no record type the list stays empty and ends in the disabled notice below.
    if (m_formIndex >= 0) {
        const FormDef& form = formAt(m_formIndex);
        // Bounded by both the stored count and the entries present, so a count that is too high
        // cannot read past the end.
        for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
            const ElementDef& element = form.Elements[size_t(i)];
            if (neElementHoldsData(element, false)) {
                names.Items.append(element.Name);
                ++names.Count;
            }
        }
    }
    // A record type without value-holding fields leaves one disabled item saying so.
    if (names.Count == 0) {
        names.Items.append(txGetText(2295, 2));
        names.Count = 1;
        fillVarMenu(*mnuInsField, mnuInsField2, names);
        // This has to follow fillVarMenu, which enables each item it shows; otherwise the notice
        // could be clicked and inserted as a field. The next refill with real names enables the
        // item again.
        mnuInsField2(0)->setEnabled(false);
        return;
    }
    fillVarMenu(*mnuInsField, mnuInsField2, names);
}

void TFForm::SetFormat()
{
    if (!m_target)
        return;
    ui::TextBox& target = *m_target;
    const QString text = target.Text();
    // The innermost placeholder around the caret is the one edited; a caret outside any pair gets
    // a message and changes nothing.
    const EnclosingBrackets pair = tfEnclosingBrackets(text, target.SelStart());
    if (pair.open < 0) {
        suMsgBox(txGetText(2303, 0), MsgBoxInformation);
        return;
    }
    // Selects the whole placeholder, brackets included, before the format editor opens. In
    // "[Price^0.00]" open is 0 and close is 11, so 12 characters are selected.
    target.setSelStart(int(pair.open));
    target.setSelLength(int(pair.close - pair.open + 1));
    // Here caret is the position of the "^" that starts the format, not the text cursor. The
    // search may run on into later text, so a hit counts only before close. In "[Price^0.00]" it
    // is 6, and mid(7, 4) gives "0.00".
    const qsizetype caret = text.indexOf(QLatin1Char('^'), pair.open);
    const bool hasFormat = caret > pair.open && caret < pair.close;
    const QString format = hasFormat ? text.mid(caret + 1, pair.close - caret - 1) : QString();
    const QString result = suEditFieldFormat(format, 1);
    // An existing format is replaced between the "^" and the "]". A new one goes in just before
    // the "]" with its own "^", so "[Price]" and "0.00" give "[Price^0.00]"; an empty result then
    // leaves the text alone.
    if (hasFormat) {
        target.setSelStart(int(caret + 1));
        target.setSelLength(int(pair.close - caret - 1));
        target.setSelText(result);
    } else if (!result.isEmpty()) {
        target.setSelStart(int(pair.close));
        target.setSelLength(0);
        target.setSelText(QLatin1Char('^') + result);
    }
    suSafeSetFocus(&target);
}

void TFForm::InsMath()
{
    // The formula editor binds the hidden instance to its own text while it is open.
    const QPointer<ui::TextBox> target = m_target;
    CodeForm& editor = gCodeForm();
    // An editor that refuses to open (shared database, no administrator rights, open already)
    // leaves these as set here, so nothing from an earlier use is inserted.
    editor.preCompiledSS.clear();
    editor.CancelButt->setTag(QStringLiteral("1"));
    suEditFormula(QString(), 5, m_formIndex, -1);
    // Puts back the box that was the target before the editor opened. If that box has been
    // destroyed meanwhile, the saved pointer is null and InsText inserts nothing.
    m_target = target;
    // Inserted only when the editor cleared the cancel mark and left a formula: "a*2" becomes
    // "[%a*2]".
    if (editor.CancelButt->Tag() != QLatin1String("1") && !editor.preCompiledSS.isEmpty())
        InsText(QStringLiteral("[%") + editor.preCompiledSS + QLatin1Char(']'));
}

// The hidden instance has no place on screen: its menus open where the mouse is.
void TFForm::PopupVars(double, double) { mnuInsVar->popup(QCursor::pos()); }

void TFForm::PopupFields() { mnuInsField->popup(QCursor::pos()); }

void TFForm::InsVar(const QString& VarNameSS) { InsText(pvMakeVarRef(VarNameSS)); }

void TFForm::InsText(const QString& TextSS)
{
    if (!m_target)
        return;
    // The mode is looked up by the target's window, under the key SetTextOutObj wrote.
    const int32_t mode = ParGetNum(m_insertModes, QString::number(ui::handleOf(m_target->window())));
    if (mode == 1) {
        // Name-only mode discards what the box held: "[$total]" leaves just "total".
        m_target->setText(tfBareName(TextSS));
        return;
    }
    txInsertAtCaret(*m_target, TextSS);
}

void TFForm::popupBeside(ui::Button* button, ui::Menu* menu)
{
    // The menu opens at the button's top right corner. The button lies inside PanelPic, so the
    // point is mapped to the form and then turned from pixels into twips.
    const QPoint corner = button->mapTo(this, QPoint(button->width(), 0));
    PopupMenu(menu, ui::twipsFromPixels(corner.x()), ui::twipsFromPixels(corner.y()));
}

void TFForm::InsVarButt_Click() { popupBeside(InsVarButt, mnuInsVar); }

void TFForm::InsFieldButt_Click()
{
    // The record type picked here is kept, so later clicks open the menu at once until Init sets
    // another. Leaving the picker without a choice changes nothing.
    if (m_formIndex < 0) {
        const int32_t formId = suPickForm(-1, QString(), txGetText(2302, 0));
        if (formId <= 0)
            return;
        m_formIndex = frFormIndex(formId);
        SetInsFieldButt();
    }
    popupBeside(InsFieldButt, mnuInsField);
}

void TFForm::InsMathButt_Click() { InsMath(); }

void TFForm::InsHTMLAct_Click()
{
    // Collects one or two function calls: the first for a click, the second for a double click.
    // Nothing is inserted until both are settled.
    std::vector<ActionLinkCall> calls;
    while (calls.size() < 2) {
        const int32_t index = suUserFunctionIndex(suPickUserFunction(-1, QString()));
        // No function chosen ends the whole command the first time round, but the second time it
        // keeps the click call and builds the link from that alone.
        if (index < 0) {
            if (calls.empty())
                return;
            break;
        }
        const UserFunction& function = gDatabase.userFuncs[size_t(index)];
        ActionLinkCall call {function.Name, {}};
        // Parameters are numbered from 0: a "parn" of 2 asks for parname0 and parname1, each
        // prompt showing the name followed by its description in round brackets. A count of 0 asks
        // nothing.
        const auto count = int32_t(mathSafeVal(ParGet(function.Params, QStringLiteral("parn")), true));
        for (int32_t i = 0; i < count; ++i) {
            const QString number = QString::number(i);
            const QString prompt = ParGet(function.Params, QStringLiteral("parname") + number) + QLatin1Char('(')
                + ParGet(function.Params, QStringLiteral("pardesc") + number) + QStringLiteral("):");
            const QString value = suInputBox(prompt, QString());
            // Cancel is read from the program's flag, not from the value, so an empty answer is
            // accepted as a parameter. Cancelling drops the whole link, a finished click call
            // included.
            if (gProgram.dialogCancelled == QLatin1String("1"))
                return;
            call.values.append(value);
        }
        calls.push_back(call);
        // Asked only after the first call; both No and Cancel end the loop and keep that call.
        if (calls.size() == 1 && suMsgBox(txGetText(2305, 1), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
            break;
    }
    // At least one call exists here, since an empty list has returned above, and the list no
    // longer grows, so the pointer to the second stays valid.
    InsText(tfActionLink(calls[0], calls.size() > 1 ? &calls[1] : nullptr, txGetText(2305, 2)));
}

void TFForm::FormatButt_Click() { SetFormat(); }

void TFForm::CodeText_KeyDown(int16_t& keyCode, int16_t shift)
{
    // Only the plain Insert key opens a menu; with Shift or Ctrl held the key passes on to the
    // box.
    if (keyCode != insertKey || shift != 0)
        return;
    // Zeroing the code marks the key as used, so the box does not act on it as well.
    keyCode = 0;
    if (InsFieldButt->isEnabled())
        InsFieldButt_Click();
    else
        InsVarButt_Click();
}

void TFForm::mnuInsField2_Click(int16_t index)
{
    // The caption is the field's name as SetInsFieldButt listed it, so picking Price inserts
    // "[Price]".
    InsText(QLatin1Char('[') + mnuInsField2(index)->Caption() + QLatin1Char(']'));
}

void TFForm::mnuInsVarD2_Click(int16_t index) { InsVar(mnuInsVarD2(index)->Caption()); }
void TFForm::mnuInsVarL2_Click(int16_t index) { InsVar(mnuInsVarL2(index)->Caption()); }
void TFForm::mnuInsVarG2_Click(int16_t index) { InsVar(mnuInsVarG2(index)->Caption()); }
void TFForm::mnuInsVarT2_Click(int16_t index) { InsVar(mnuInsVarT2(index)->Caption()); }
// System variables skip InsVar and get an underscore after the "$": an item captioned X inserts
// "[$_X]".
void TFForm::mnuInsVarS2_Click(int16_t index)
{
    InsText(QStringLiteral("[$_") + mnuInsVarS2(index)->Caption() + QLatin1Char(']'));
}

// The instance keeps its target and modes between uses, so a caller sets its own box with
// SetTextOutObj before inserting.
TFForm& gTFForm()
{
    // A top-level window lives until the program closes its windows; the pointer notices that.
    static QPointer<TFForm> form;
    if (!form)
        form = new TFForm;
    return *form;
}

} // namespace korva
