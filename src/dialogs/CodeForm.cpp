/*
 * Edits a formula as text while showing the call around the caret and the compiler's check of the
 * whole. A launcher fills the Tags and fields, and a change of actText then starts the edit. Text
 * changes and caret moves run AnalyseCall, which fills Call; the tip, the argument list and the
 * pickers work from Call, so it must match the text before an argument is selected or replaced.
 * Confirming converts and compiles the text, puts the formula value into the form's Tag and hides
 * the form, while "1" in CancelButt's Tag marks a cancel.
 */
#include "dialogs/CodeForm.h"

#include "actionwindows/ParValueEdit.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormPick.h"
#include "dialogs/Help.h"
#include "dialogs/ObjectPickers.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/RecordPicker.h"
#include "dialogs/TextServices.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaDisplayText.h"
#include "formula/FormulaSave.h"
#include "formula/MathCatalogue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "query/SavedQueryRecords.h"
#include "records/PickerState.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/TypedValues.h"
#include "textout/TextFormulaForm.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>

namespace korva {

namespace {

// Design size and places, in twips.
constexpr double codeFormDesignWidth = 9600;
constexpr double codeFormDesignHeight = 6900;
constexpr double panelWidth = 2250;
constexpr double margin = 105;
constexpr double codeFormButtonHeight = 375;
constexpr double panelButtonWidth = panelWidth - 2 * 120;
constexpr double panelButtonGap = 60;
constexpr double funcFrameHeight = 2250;
constexpr double headerHeight = 300;
constexpr double bottomButtonWidth = 1095;
constexpr int insertKey = 45; // the Insert key's virtual-key code
// AnalyseCall cuts the argument count to this, which also limits the rows of ArgList.
constexpr int shownArgs = 6;

// The menu group of the mode's special functions and the caption of their button.
struct SpecialGroup {
    int16_t mode, menuGroup, textGroup, textItem;
};
constexpr std::array<SpecialGroup, 3> specialGroups{{{1, 4, 1632, 0}, {3, 5, 1358, 1}, {5, 6, 1773, 1}}};

// Null for a mode without an entry, such as 0 or 2; the special button is then hidden.
const SpecialGroup* specialGroupOf(int16_t mode)
{
    for (const SpecialGroup& group : specialGroups)
        if (group.mode == mode)
            return &group;
    return nullptr;
}

double px(double pixels) { return pixels * ui::twipsPerPixel; }

// Drops the first and last character whatever they are, which undoes barred: "|abc|" gives "abc".
// With fewer than three characters nothing lies between them, so "||" gives an empty text.
QString unwrapped(const QString& text)
{
    const QString t = text.trimmed();
    return t.size() < 3 ? QString() : t.mid(1, t.size() - 2);
}

QString barred(const QString& name) { return QLatin1Char('|') + name + QLatin1Char('|'); }

// Fills a menu array from the catalogue: item i (from 1) is the i-th function of the group.
void fillFunctionMenu(ui::ControlArray<ui::Menu>& menu, int16_t menuGroup)
{
    for (int16_t i = int16_t(menu.UBound()); i >= 1; --i)
        menu.Unload(i);
    int16_t next = 1;
    for (int code = funcCodeFirst; code <= funcCodeLast; ++code) {
        const MathFuncDef& def = formulaFunctionDef(code);
        // Codes without a name and those of other groups are passed over, so an item's number says
        // nothing about its code. The Tag carries the code to the click handler.
        if (def.Name.isEmpty() || def.MenuGroup != menuGroup)
            continue;
        ui::Menu* item = menu.Load(next++);
        item->setCaption(def.Caption);
        item->setTag(QString::number(code));
        item->setVisible(true);
        item->setEnabled(true);
    }
    menu(0)->setVisible(false);
}

} // namespace

// Builds the menus and controls once and connects the handlers last, so that setting up the
// controls runs none of them. The places given to the frame, the code text and the bottom buttons
// are provisional, as layOut fits them to the window; the buttons in the left panel keep theirs.
CodeForm::CodeForm(QWidget* parent)
    : ui::Form(parent)
    , UpdatingLab(this, QStringLiteral("UpdatingLab"))
    , mnuE(new ui::Menu(this))
    , mnuE2(mnuE, QStringLiteral("mnuE2"))
    , mnuTip{new ui::Menu(this), new ui::Menu(this), new ui::Menu(this)}
    , mnuFunc0(mnuTip[0], QStringLiteral("mnuFunc0"))
    , mnuFunc1(mnuTip[1], QStringLiteral("mnuFunc1"))
    , mnuFunc2(mnuTip[2], QStringLiteral("mnuFunc2"))
    , mnuPrn(new ui::Menu(this))
    , mnuPrn2(mnuPrn, QStringLiteral("mnuPrn2"))
    , mnuSave(new ui::Menu(this))
    , mnuSave2(mnuSave, QStringLiteral("mnuSave2"))
{
    setObjectName(QStringLiteral("CodeForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(codeFormDesignWidth), ui::pixelsFromTwips(codeFormDesignHeight));
    const std::initializer_list<std::pair<ui::Menu*, const char*>> popups{
        {mnuE, "mnuE"}, {mnuPrn, "mnuPrn"}, {mnuSave, "mnuSave"}};
    for (const auto& [menu, name] : popups) {
        menu->setObjectName(QLatin1String(name));
        menu->setVisible(false);
    }
    for (size_t i = 0; i < mnuTip.size(); ++i) {
        mnuTip[i]->setObjectName(QStringLiteral("mnuTip(%1)").arg(i));
        mnuTip[i]->setVisible(false);
    }
    mnuE2(0)->setVisible(false);
    mnuPrn2(0)->setVisible(false);
    // Together with item 0 this makes the four save choices that Form_Load captions and
    // OkButt_Click shows or hides.
    for (int16_t i = 1; i <= 3; ++i)
        mnuSave2.Load(i);

    PanelPic = ui::placeControl<ui::PictureBox>(this, "PanelPic", 0, 0, panelWidth, codeFormDesignHeight);
    Label1 = ui::placeControl<ui::Label>(PanelPic, "Label1", 120, 120, panelButtonWidth, 600);
    Label1->setWordWrap(true);
    double top = 840;
    // Each button stands 435 twips below the last, 375 for its height and 60 for the gap. The
    // first is at 840 and SpecButt at 3015, which leaves top at 3450 and puts InsMisc at 3630.
    for (ui::Button** button : {&EButt, &VButt, &F0Butt, &F1Butt, &F2Butt, &SpecButt}) {
        *button = ui::placeControl<ui::Button>(PanelPic, "", 120, top, panelButtonWidth, codeFormButtonHeight);
        top += codeFormButtonHeight + panelButtonGap;
    }
    EButt->setObjectName(QStringLiteral("EButt"));
    VButt->setObjectName(QStringLiteral("VButt"));
    F0Butt->setObjectName(QStringLiteral("F0Butt"));
    F1Butt->setObjectName(QStringLiteral("F1Butt"));
    F2Butt->setObjectName(QStringLiteral("F2Butt"));
    SpecButt->setObjectName(QStringLiteral("SpecButt"));
    InsMisc = ui::placeControl<ui::Button>(PanelPic, "InsMisc", 120, top + 3 * panelButtonGap, panelButtonWidth, codeFormButtonHeight);
    InsMisc->hide();

    FuncFrame = ui::placeControl<ui::PictureBox>(this, "FuncFrame", panelWidth + margin, margin, 6000, funcFrameHeight);
    Label2 = ui::placeControl<ui::Label>(FuncFrame, "Label2", 0, headerHeight + 60, 2000, 225);
    TipText = ui::placeControl<ui::TextBox>(FuncFrame, "TipText", 0, headerHeight + 300, 2000, 1500);
    TipText->setMultiLine(true);
    TipText->setLocked(true);
    // The tip takes no focus, so the caret that decides which call is described stays in the code
    // text.
    TipText->editor()->setFocusPolicy(Qt::NoFocus);
    Label3 = ui::placeControl<ui::Label>(FuncFrame, "Label3", 2100, headerHeight + 60, 2000, 225);
    ArgList = ui::placeControl<ui::ListBox>(FuncFrame, "ArgList", 2100, headerHeight + 300, 2000, 1500);

    CodeText = ui::placeControl<ui::TextBox>(this, "CodeText", panelWidth + margin, funcFrameHeight + 2 * margin, 6000, 3000);
    CodeText->setMultiLine(true);
    CodeText->setFontName(QStringLiteral("Courier New"));
    CodeText->setFontSize(10);
    // Below the insert buttons, where a long check text has room for several lines.
    CheckLab = ui::placeControl<ui::Label>(PanelPic, "CheckLab", 120, InsMisc->Top() + codeFormButtonHeight + 240, panelButtonWidth, 1200);
    CheckLab->setWordWrap(true);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 0, 0, bottomButtonWidth, codeFormButtonHeight);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 0, 0, bottomButtonWidth, codeFormButtonHeight);
    RealOkButt = ui::placeControl<ui::Button>(this, "RealOkButt", 0, 0, bottomButtonWidth, codeFormButtonHeight);
    RealOkButt->setDefault(false);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 0, 0, bottomButtonWidth, codeFormButtonHeight);
    CancelButt->setCancel(true);

    // A cover laid over the whole form while records are written. Its labels become its children,
    // so they appear and vanish with it: label 0 holds the message, label 1 the running count.
    UpdatingPic = ui::placeControl<ui::PictureBox>(this, "UpdatingPic", 0, 0, codeFormDesignWidth, codeFormDesignHeight);
    UpdatingLab(0)->setParent(UpdatingPic);
    UpdatingLab(0)->setAlignment(2);
    UpdatingLab(0)->show();
    ui::Label* count = UpdatingLab.Load(1);
    count->setParent(UpdatingPic);
    count->setAlignment(2);
    count->show();
    UpdatingPic->hide();

    // Ticks every 10 milliseconds for the life of the form and does nothing until a menu click
    // leaves a function code in pendingFuncSS.
    PopupTimer = new ui::Timer(this);
    PopupTimer->setInterval(10);
    PopupTimer->setEnabled(true);
    // Hidden box that starts an edit: changing its text runs actText_Change, and its Tag carries
    // the form index.
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    MonthNames = formulaMonthNames();

    ui::on(this, &ui::Form::Load, this, &CodeForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &CodeForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &CodeForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &CodeForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &CodeForm::actText_Change);
    ui::on(CodeText, &ui::TextBox::Change, this, &CodeForm::CodeText_Change);
    ui::on(CodeText->plainTextEdit(), &QPlainTextEdit::cursorPositionChanged, this, &CodeForm::CodeText_CaretMoved);
    ui::on(CodeText->events(), &ui::ControlEvents::KeyDown, this, &CodeForm::CodeText_KeyDown);
    ui::on(ArgList, &ui::ListBox::Click, this, &CodeForm::ArgList_Click);
    ui::on(ArgList->events(), &ui::ControlEvents::DblClick, this, &CodeForm::ArgList_DblClick);
    ui::on(EButt, &ui::Button::Click, this, &CodeForm::EButt_Click);
    ui::on(VButt, &ui::Button::Click, this, &CodeForm::VButt_Click);
    ui::on(F0Butt, &ui::Button::Click, this, &CodeForm::F0Butt_Click);
    ui::on(F1Butt, &ui::Button::Click, this, &CodeForm::F1Butt_Click);
    ui::on(F2Butt, &ui::Button::Click, this, &CodeForm::F2Butt_Click);
    ui::on(SpecButt, &ui::Button::Click, this, &CodeForm::SpecButt_Click);
    ui::on(InsMisc, &ui::Button::Click, this, &CodeForm::InsMisc_Click);
    ui::on(OkButt, &ui::Button::Click, this, &CodeForm::OkButt_Click);
    ui::on(RealOkButt, &ui::Button::Click, this, &CodeForm::RealOkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &CodeForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &CodeForm::HelpButt_Click);
    ui::on(PopupTimer, &ui::Timer::Tick, this, &CodeForm::PopupTimer_Timer);
    mnuE2.on(&ui::Menu::Click, this, &CodeForm::mnuE2_Click);
    mnuFunc0.on(&ui::Menu::Click, this, &CodeForm::mnuFunc0_Click);
    mnuFunc1.on(&ui::Menu::Click, this, &CodeForm::mnuFunc1_Click);
    mnuFunc2.on(&ui::Menu::Click, this, &CodeForm::mnuFunc2_Click);
    mnuPrn2.on(&ui::Menu::Click, this, &CodeForm::mnuPrn2_Click);
    mnuSave2.on(&ui::Menu::Click, this, &CodeForm::mnuSave2_Click);
}

// One form is shared by the program. The QPointer becomes null when the form is deleted, and the
// next call then makes a new one, so callers should ask again rather than keep the reference.
CodeForm& gCodeForm()
{
    static QPointer<CodeForm> form;
    if (!form)
        form = new CodeForm;
    return *form;
}

void CodeForm::Form_Load()
{
    pendingFuncSS.clear();
    OkButt->setCaption(txGetText(1130, 2));
    CancelButt->setCaption(txGetText(4, 0));
    HelpButt->setCaption(txGetText(5, 0));
    setCaption(txGetText(1130, 1));
    Label1->setCaption(txGetText(1130, 3) + QLatin1Char('\n') + txGetText(1130, 4));
    F0Butt->setCaption(txGetText(1135, 1));
    F1Butt->setCaption(txGetText(1135, 2));
    F2Butt->setCaption(txGetText(1135, 3));
    EButt->setCaption(txGetText(1135, 4));
    VButt->setCaption(txGetText(1135, 5));
    Label2->setCaption(txGetText(1147, 0));
    Label3->setCaption(txGetText(1147, 1));
    RealOkButt->setCaption(txGetText(3, 0));
    UpdatingLab(0)->setCaption(txGetText(1132, 0));
    for (int16_t i = 0; i <= 3; ++i)
        mnuSave2(i)->setCaption(txGetText(1140, i));
    buildFunctionMenus();
    glShadeRightEdge(*PanelPic);
    suApplyCharset(CodeText);
}

// The button numbers do not follow the catalogue's: F0Butt's menu shows group 3, F1Butt's group 1
// and F2Butt's group 2.
void CodeForm::buildFunctionMenus()
{
    fillFunctionMenu(mnuFunc0, 3);
    fillFunctionMenu(mnuFunc1, 1);
    fillFunctionMenu(mnuFunc2, 2);
    // The first data function (the field value) is offered by the field button instead.
    if (mnuFunc2.UBound() >= 1)
        mnuFunc2(1)->setVisible(false);
}

// Starts an edit from what the launcher left in the form: the formula in Tag, the form index in
// actText's Tag, the mode in Label1's Tag and the element's id in CodeElIDNow. These must be in
// place before actText changes, because that change is what brings control here.
void CodeForm::actText_Change()
{
    load();
    const QString text = neFormulaText(Tag());
    // A formula that is just 0 is shown as an empty box.
    CodeText->setText(text.trimmed() == u"0" ? QString() : text);
    FormINow = int16_t(mathClampLong(mathSafeVal(actText->Tag(), false)));
    // An index outside the database's forms becomes -1, meaning no form: there are then no fields
    // to insert, and functions that need a record are disabled.
    if (FormINow < 0 || FormINow >= gDatabase.head.FormCount)
        FormINow = -1;
    EditMode = int16_t(mathClampLong(mathSafeVal(Label1->Tag(), false)));
    CodeElINow = FormINow >= 0 ? frElementIndex(CodeElIDNow, formAt(FormINow)) : int16_t(-1);

    for (int16_t i = int16_t(mnuE2.UBound()); i >= 1; --i)
        mnuE2.Unload(i);
    if (FormINow >= 0) {
        const FormDef& form = formAt(FormINow);
        int16_t next = 1;
        for (int16_t e = 0; e < form.ElementCount; ++e) {
            const ElementDef& element = form.Elements[size_t(e)];
            // The field whose formula this is is left out: a formula cannot use its own value.
            if (e == CodeElINow || !neElementHoldsData(element, false))
                continue;
            ui::Menu* item = mnuE2.Load(next++);
            item->setCaption(element.Name);
            // The id is kept rather than the position, as skipped elements make menu numbers and
            // element numbers differ.
            item->setTag(QString::number(element.Id));
            item->setVisible(true);
        }
    }
    EButt->setEnabled(FormINow >= 0);
    // Without a form, just the functions that need no record can be chosen.
    for (ui::ControlArray<ui::Menu>* menu : {&mnuFunc0, &mnuFunc1, &mnuFunc2})
        for (int16_t i = 1; i <= menu->UBound(); ++i)
            (*menu)(i)->setEnabled(FormINow >= 0 || formulaFunctionDef(int((*menu)(i)->Tag().toInt())).NeedsRecord == 0);

    const SpecialGroup* special = specialGroupOf(EditMode);
    SpecButt->setVisible(special != nullptr);
    if (special) {
        SpecButt->setCaption(txGetText(special->textGroup, special->textItem));
        fillFunctionMenu(mnuPrn2, special->menuGroup);
    }
    // Saving into records is offered in modes 0 and 2, unless the element has "mathstatic" set. An
    // element index other than -1 implies a valid form, so formAt can be called here.
    bool saveShown = EditMode == 0 || EditMode == 2;
    if (saveShown && CodeElINow != -1)
        saveShown = ParGetNum(formAt(FormINow).Elements[size_t(CodeElINow)].Params, QStringLiteral("mathstatic")) == 0;
    // OkButt opens the menu that saves into records; the button that confirms the dialog is
    // RealOkButt.
    OkButt->setVisible(saveShown);
    CancelButt->setTag(QString());
    UpdatingPic->hide();
    VButt->setEnabled(true);
    layOut();
    // Setting the text above may already have run both through CodeText_Change, but with the form
    // and mode of the previous edit. They are run again now that the new ones are known.
    AnalyseCall(false);
    showCheck();
}

int32_t CodeForm::caret() const { return CodeText->SelStart(); }

// Copies the form's state into a value the formula functions can change freely. takeConversion
// brings a result back; a caller that drops the copy leaves the form as it was.
FormulaConversion CodeForm::conversion() const
{
    FormulaConversion c;
    c.Text = CodeText->Text();
    c.FormINow = FormINow;
    c.Tag = Tag();
    c.lastCodeSS = lastCodeSS;
    c.preCompiledSS = preCompiledSS;
    return c;
}

void CodeForm::takeConversion(const FormulaConversion& done)
{
    // Written back only when it differs, so that an unchanged text is not analysed and checked
    // again. This comes before the selection below, whose positions refer to the converted text.
    if (done.Text != CodeText->Text())
        CodeText->setText(done.Text);
    setTag(done.Tag);
    lastCodeSS = done.lastCodeSS;
    preCompiledSS = done.preCompiledSS;
    preCompileErrSS = done.preCompileErrSS;
    ConvertCodeErr = done.ConvertCodeErr;
    if (done.ErrArgStart >= 0) {
        // The argument that failed its check is selected, and its call shown.
        CodeText->setSelStart(done.ErrArgStart);
        CodeText->setSelLength(done.ErrArgLength);
        AnalyseCall(false);
    }
}

// Converts the text and answers its code, or "@" when the conversion failed; in that case
// takeConversion has already selected the argument at fault if one was named.
QString CodeForm::TextToCode(const QString& conversionSwitch)
{
    CodeText->setSelLength(0);
    FormulaConversion c = conversion();
    const QString code = formulaTextToCode(c, conversionSwitch);
    // Puts the form's own value back into the copy, so this conversion leaves lastCodeSS alone.
    // RealOkButt_Click stores the returned code itself.
    c.lastCodeSS = lastCodeSS;
    takeConversion(c);
    return code;
}

void CodeForm::ConvertCode(const QString& conversionSwitch)
{
    FormulaConversion c = conversion();
    convertFormulaText(c, conversionSwitch);
    takeConversion(c);
}

void CodeForm::showCheck()
{
    // The compiler's check of the code the text converts to; nothing is computed.
    const QString text = CodeText->Text();
    if (text.trimmed().isEmpty()) {
        CheckLab->setCaption(QString());
        return;
    }
    // The conversion works on a copy that is not taken back, so checking while the user types
    // changes neither the text nor the selection.
    FormulaConversion c = conversion();
    const QString code = formulaTextToCode(c, QStringLiteral("check"));
    QString problem = c.preCompileErrSS;
    // "@" means the conversion itself failed, and its message stands. Otherwise the compiler's
    // verdict replaces it, where ErrCode -1 means no error.
    if (code != u"@") {
        CompiledFormula formula;
        const FormulaCheckResult check = mathCheckFormula(code, formula);
        problem = check.ErrCode == -1 ? QString() : check.ErrText;
    }
    CheckLab->setForeColor(problem.isEmpty() ? 0x008000 : 0x0000C0);
    CheckLab->setCaption(problem.isEmpty() ? txGetText(1131, 0) : glFillPlaceholder(txGetText(1131, 1), problem));
}

// Places the controls for the present window size, working in twips throughout. It runs on each
// resize and again when an edit starts.
void CodeForm::layOut()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const double width = ui::twipsFromPixels(this->width());
    const double height = ui::twipsFromPixels(this->height());
    UpdatingPic->Move(0, 0, width, height);
    const double labelHeight = UpdatingLab(0)->Height();
    // The two labels meet at the middle of the window, the message above it and the count below.
    UpdatingLab(0)->Move(0, height / 2 - labelHeight, width, labelHeight);
    UpdatingLab(1)->Move(0, height / 2, width, labelHeight);
    PanelPic->Move(0, 0, panelWidth, height);
    glShadeRightEdge(*PanelPic);

    // With 15 twips to a pixel and a window 9600 wide, left is 2355 and right 9495, so the frame
    // is 7140 wide. The tip then ends at 3213 and the argument list starts at 3318, both counted
    // from the frame's edge.
    const double left = panelWidth + margin;
    const double right = width - px(7);
    FuncFrame->Move(left, margin, std::max(100.0, right - left), funcFrameHeight);
    const double frameWidth = FuncFrame->Width();
    const double half = std::floor(frameWidth * 0.45);
    Label2->Move(px(8), headerHeight + 60, half - px(8), 225);
    TipText->Move(px(8), headerHeight + 300, half - px(8), funcFrameHeight - headerHeight - 360);
    Label3->Move(half + margin, headerHeight + 60, frameWidth - half - margin - px(7), 225);
    ArgList->Move(half + margin, headerHeight + 300, std::max(100.0, frameWidth - half - margin - px(7)),
        funcFrameHeight - headerHeight - 360);

    const double codeTop = margin + funcFrameHeight + margin;
    const double codeWidth = std::clamp(std::max(0.0, right - left), 100.0, 100000.0);
    // The code text takes the height the frame and the buttons leave. At 15 twips to a pixel and a
    // height of 6900 that is 6900 - 375 - 240 - 2460 = 3825, and the buttons start at 6405. The
    // lower limit of 100 keeps a very small window from asking for a negative size.
    const double codeHeight = std::clamp(std::max(0.0, height - OkButt->Height() - px(16) - codeTop), 100.0, 100000.0);
    CodeText->Move(left, codeTop, codeWidth, codeHeight);
    const double buttonTop = codeTop + codeHeight + px(8);
    CancelButt->Move(right - bottomButtonWidth, buttonTop);
    RealOkButt->Move(CancelButt->Left() - px(7) - bottomButtonWidth, buttonTop);
    OkButt->Move(RealOkButt->Left() - px(7) - bottomButtonWidth, buttonTop);
    HelpButt->Move(left, buttonTop);
    CheckLab->setHeight(std::max(0.0, height - CheckLab->Top() - 120));
    // The tip also draws the frame's header, which has to follow the new width.
    ShowCallTip();
}

void CodeForm::Form_Resize() { layOut(); }

void CodeForm::Form_Activate() { suSafeSetFocus(CodeText->editor()); }

void CodeForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box cancels and hides; the program's end unloads.
    if (unloadMode != 0)
        return;
    // Setting cancel stops the unload, so the form stays loaded with its menus for the next edit.
    cancel = 1;
    CancelButt_Click();
}

void CodeForm::CodeText_Change()
{
    AnalyseCall(false);
    showCheck();
}

void CodeForm::CodeText_CaretMoved() { AnalyseCall(false); }

void CodeForm::CodeText_KeyDown(int16_t& keyCode, int16_t shift)
{
    if (keyCode != insertKey || shift != 0)
        return;
    // A key code of 0 swallows the key, so the editor does not act on Insert as well.
    keyCode = 0;
    AnalyseCall(false);
    PickArgValue(false);
}

// Finds the call around the caret and keeps it in Call for the tip and the pickers. A quiet run
// refreshes Call but leaves the tip, the buttons and PickKind as they were.
void CodeForm::AnalyseCall(bool quiet)
{
    const QString text = CodeText->Text();
    const FormulaCall found = analyseFormulaCall(text, caret());
    if (found.OpenPos < 0) {
        // No open call: the argument list keeps the call described last.
        Call.CallCode = -2;
    } else {
        Call = found;
        // A known function is cut to its MinArgs as well: with ArgCount 3 and MinArgs 2, two rows
        // are shown. A name without a function code is cut at six only.
        if (mathIsFuncCode(Call.CallCode))
            Call.ArgCount = int16_t(std::min<int>({Call.ArgCount, shownArgs, formulaFunctionDef(Call.CallCode).MinArgs}));
        else
            Call.ArgCount = int16_t(std::min<int>(Call.ArgCount, shownArgs));
    }
    if (!quiet)
        ShowCallTip();
}

// Shows Call in the header, tip and argument list, then works out PickKind, which decides what the
// Insert key and InsMisc do and which buttons are enabled.
void CodeForm::ShowCallTip()
{
    QString header;
    {
        // Filling the list and selecting a row can raise ArgList's Click, which would move the
        // selection in the text. ArgList_Click does nothing while this flag is set.
        ArgListBusy = true;
        // -1 stands for a call that has a name but no function code, -2 for a caret outside any
        // call. In both cases the rows already in ArgList stay.
        if (Call.CallCode == -1) {
            header = txGetText(1148, 0) + Call.CallName;
            TipText->setText(QString());
        } else if (Call.CallCode == -2) {
            TipText->setText(txGetText(1148, 1));
        } else if (mathIsFuncCode(Call.CallCode)) {
            header = Call.CallName.toUpper();
            TipText->setText(formulaFunctionDef(Call.CallCode).Description);
            ArgList->Clear();
            for (int k = 0; k < Call.ArgCount; ++k) {
                // A row shows the argument's description, or its text as typed when there is none.
                // Rows are numbered from 1, so the first reads "[A1]=".
                QString described = formulaArgDescription(Call, k, FormINow);
                if (described.isEmpty())
                    described = Call.ArgText[size_t(k)].trimmed();
                ArgList->AddItem(QStringLiteral("[A%1]=").arg(k + 1) + described);
            }
            // Marks the argument the caret is in, or no row when that argument lies beyond those
            // listed.
            ArgList->setListIndex(Call.ArgCount > 0 && Call.ArgINow >= 0 && Call.ArgINow < ArgList->ListCount() ? Call.ArgINow : -1);
        } else {
            ArgList->Clear();
        }
        ArgListBusy = false;
    }
    SetSeparator(*FuncFrame, header, false, true, false, QString(), -1);
    PickKind = 0;
    if (mathIsFuncCode(Call.CallCode) && Call.ArgINow >= 0) {
        const int kind = formulaArgKind(Call, Call.ArgINow);
        // The kinds from ArgForm to ArgVariable have a picker. The caption is found by the
        // distance from ArgForm, so the order of the kinds must match the items of text 1136: item
        // 0 for a form, 1 for a field, 3 for a record.
        if (kind >= ArgForm && kind <= ArgVariable) {
            InsMisc->setCaption(txGetText(1136, int16_t(kind - ArgForm)) + QStringLiteral(" (Ins)"));
            PickKind = int16_t(kind);
        }
    }
    InsMisc->setVisible(PickKind != 0);
    // While the argument has a picker of its own, the field and function buttons are disabled and
    // InsMisc takes their place.
    EButt->setEnabled(FormINow >= 0 && PickKind == 0);
    for (ui::Button* button : {F0Butt, F1Butt, F2Butt, SpecButt})
        button->setEnabled(PickKind == 0);
}

// Inserts at the caret and leaves the caret behind the new text: three characters inserted at 4
// put it at 7. Selected text is not replaced, as the insertion goes in front of it.
void CodeForm::InsertText(const QString& text)
{
    const QString old = CodeText->Text();
    // The caret is read before the text is set, because setting the text can move it.
    const int32_t at = std::clamp<int32_t>(caret(), 0, int32_t(old.size()));
    CodeText->setText(old.left(at) + text + old.mid(at));
    suSafeSetFocus(CodeText->editor());
    CodeText->setSelStart(at + int32_t(text.size()));
    CodeText->setSelLength(0);
    AnalyseCall(false);
}

// Writes the name with empty brackets, then goes through the required arguments, offering a picker
// for each and adding the commas. When a pick is cancelled the prompting stops but the commas are
// still written, so a function of three arguments cancelled at the first ends as NAME(,,).
void CodeForm::InsertFunction(int16_t code)
{
    const MathFuncDef& def = formulaFunctionDef(code);
    InsertText(def.Name + QStringLiteral("()"));
    // One step back puts the caret between the brackets, where the analysis finds the new call and
    // its first argument.
    CodeText->setSelStart(caret() - 1);
    AnalyseCall(false);
    const int32_t afterBracket = caret();
    bool prompting = true;
    for (int k = 0; k < def.MinArgs; ++k) {
        // This depends on PickKind, which ShowCallTip works out; that is why the analysis around
        // it is not quiet. An argument without a picker answers true, and the prompting moves on
        // to the next.
        if (prompting)
            prompting = PickArgValue(true);
        AnalyseCall(false);
        if (k < def.MinArgs - 1)
            InsertText(QStringLiteral(","));
    }
    // The pickers change the text behind the opening bracket, so the position noted earlier still
    // points just after it.
    CodeText->setSelStart(afterBracket);
    AnalyseCall(false);
}

// Selects the argument at the caret and keeps its text in ArgTextBefore, which finishPick writes
// back after a cancel. Outside the arguments that Call has room for, nothing is selected and the
// answer is empty.
QString CodeForm::SelectArg()
{
    if (Call.ArgINow < 0 || Call.ArgINow >= callAnalysisArgs)
        return {};
    const auto k = size_t(Call.ArgINow);
    CodeText->setSelStart(Call.ArgStart[k]);
    CodeText->setSelLength(Call.ArgLen[k]);
    ArgTextBefore = CodeText->Text().mid(Call.ArgStart[k], Call.ArgLen[k]);
    return ArgTextBefore;
}

// Cuts by the positions in Call, so Call must still describe the present text. Replacing three
// characters at 4 by five leaves the caret at 9; with no argument at the caret the text is added
// at the end.
void CodeForm::ReplaceArg(const QString& text)
{
    QString all = CodeText->Text();
    int32_t start = int32_t(all.size());
    if (Call.ArgINow >= 0 && Call.ArgINow < callAnalysisArgs) {
        const auto k = size_t(Call.ArgINow);
        start = std::min<int32_t>(Call.ArgStart[k], int32_t(all.size()));
        all.replace(start, Call.ArgLen[k], text);
    } else {
        all += text;
    }
    CodeText->setText(all);
    suSafeSetFocus(CodeText->editor());
    CodeText->setSelStart(start + int32_t(text.size()));
    CodeText->setSelLength(0);
    AnalyseCall(false);
}

// Opens the picker for PickKind. The answer tells InsertFunction whether to go on prompting. For
// an argument without a picker, a quiet call just answers true, while a call from the user opens
// the field menu.
bool CodeForm::PickArgValue(bool quiet)
{
    switch (PickKind) {
    case ArgForm:
        return PickForm();
    case ArgField:
        return PickField();
    case ArgFolder:
        return PickFolder();
    case ArgRecord:
        return PickRecord();
    case ArgChoice:
        return PickChoice();
    case ArgQuery:
        return PickQuery();
    case ArgVariable:
        return PickText();
    default:
        if (quiet)
            return true;
        EButt_Click();
        return false;
    }
}

QString CodeForm::previousArgText() const
{
    return Call.ArgINow > 0 ? Call.ArgText[size_t(Call.ArgINow - 1)].trimmed() : QString();
}

// Ends a pick begun with SelectArg: the choice replaces the argument, or the saved text goes back
// in, so a cancelled pick leaves the formula unchanged with the caret behind the argument.
bool CodeForm::finishPick(bool chosen, const QString& text)
{
    ReplaceArg(chosen ? text : ArgTextBefore);
    return chosen;
}

bool CodeForm::PickForm()
{
    SelectArg();
    const auto current = int32_t(mathSafeVal(formulaArgValue(Call, Call.ArgINow, FormINow), false));
    const int32_t chosen = suPickForm(current, txGetText(1136, 0), QString());
    // The pick counts when it was not cancelled and the form exists. The name below is looked up
    // either way, but finishPick uses it only when ok is true.
    const bool ok = gSelectFieldForm().CancelButt->Tag() != u"1" && neFormExists(chosen);
    return finishPick(ok, barred(formNameOfId(chosen)));
}

bool CodeForm::PickField()
{
    // The fields on offer belong to the form that the call's arguments point to, which need not be
    // the form being edited.
    const int16_t form = formulaFieldFormOfArg(Call, Call.ArgINow, FormINow);
    if (form < 0) {
        // A record argument that names no record the user may read leaves no form to choose from.
        if (Call.ArgINow > 0 && formulaArgKind(Call, Call.ArgINow - 1) == ArgRecord)
            suMsgBox(txGetText(1145, 0) + previousArgText(), MsgBoxExclamation);
        SelectArg();
        return false;
    }
    SelectArg();
    const auto current = int32_t(mathSafeVal(formulaArgValue(Call, Call.ArgINow, FormINow), false));
    // The link count function, and the link aggregate function for its first argument, hand "mr"
    // to the picker; in other cases that text stays empty.
    const bool links = Call.CallCode == mathLinkCountFuncCode || (Call.CallCode == mathLinkAggFuncCode && Call.ArgINow == 0);
    const int32_t chosen = suPickField(formIdAt(form), current, txGetText(1136, 1), QString(),
        links ? QStringLiteral("mr") : QString(), -1);
    const bool ok = mathSafeVal(gSelectFieldForm().CancelButt->Tag(), false) == 0 && neFormHasElement(formIdAt(form), chosen);
    return finishPick(ok, barred(frElementName(chosen, formIdAt(form))));
}

bool CodeForm::PickFolder()
{
    const QString before = SelectArg();
    bool acceptAny = true;
    // The typed text may be any number, so it is clamped before the cast to 32 bits.
    const auto start = int32_t(mathClampLong(mathSafeVal(before, false)));
    const int32_t chosen = suPickFolder(start, QString(), acceptAny, false, false, QString());
    // This picker reports a cancel in gPickerCancelTag rather than in the shared window's
    // CancelButt. The folder goes into the formula as a plain number, where forms and fields go in
    // as names between bars.
    return finishPick(gPickerCancelTag != u"1", QString::number(chosen));
}

bool CodeForm::PickRecord()
{
    const QString before = SelectArg();
    auto recordId = int32_t(mathClampLong(mathSafeVal(before, false)));
    int32_t formFilter = 0;
    int32_t defaultFolder = 0;
    QString list;
    const QString chosen = suPickRecord(recordId, gDatabase.curRecord, formFilter, txGetText(1136, 3),
        defaultFolder, false, false, QString(), list);
    // The picker's text goes in as it is, without bars.
    return finishPick(gPickerCancelTag != u"1", chosen);
}

bool CodeForm::PickChoice()
{
    const QString before = SelectArg();
    const QString choices = formulaFunctionDef(Call.CallCode).Choices;
    // The choices come from the function's catalogue entry. The current argument is handed over
    // without its bars, and a new choice gets them back, so "|abc|" is offered as "abc".
    const QString chosen = suPickFromSemicolonList(choices, unwrapped(before), txGetText(1136, 4), QString(), false);
    return finishPick(gSelectFieldForm().CancelButt->Tag() != u"1" && !chosen.isEmpty(), barred(chosen));
}

bool CodeForm::PickQuery()
{
    SelectArg();
    const auto current = int32_t(mathSafeVal(formulaArgValue(Call, Call.ArgINow, FormINow), false));
    const int32_t chosen = suPickQuery(current, txGetText(1136, 5), QString(), -1, false);
    const int32_t index = qeFindSavedQuery(chosen);
    const bool ok = gSelectFieldForm().CancelButt->Tag() != u"1" && index >= 0;
    // The name is read only when ok is true, since a query that was not found has no valid index
    // into the saved queries.
    return finishPick(ok, ok ? barred(gDatabase.head.SavedQueries[size_t(index)].Name) : QString());
}

bool CodeForm::PickText()
{
    SelectArg();
    QString extra;
    QString previous;
    QString label;
    const QString typed = pvEditParValue(150, QString(), extra, previous, label);
    finishPick(gProgram.dialogCancelled != u"1" && !typed.isEmpty(), barred(typed));
    // The prompting of an inserted function ends here: a name is typed, not chosen.
    return false;
}

// Opens the menu at the button's top right corner. The corner is mapped from the button to the
// form, as the buttons lie inside the panel, and then turned into twips.
void CodeForm::popupBeside(ui::Button* button, ui::Menu* menu)
{
    const QPoint corner = button->mapTo(this, QPoint(button->width(), 0));
    PopupMenu(menu, ui::twipsFromPixels(corner.x()), ui::twipsFromPixels(corner.y()));
}

void CodeForm::EButt_Click()
{
    if (FormINow >= 0)
        popupBeside(EButt, mnuE);
}

void CodeForm::mnuE2_Click(int16_t index)
{
    // The Tag holds the element's id, and the field goes into the text by its name in square
    // brackets.
    const ElementDef element = frGetElement(int32_t(mnuE2(index)->Tag().toInt()), formAt(FormINow));
    InsertText(QLatin1Char('[') + element.Name + QLatin1Char(']'));
}

// The text-formula editor's variable menu inserts into CodeText, which the launcher bound.
void CodeForm::VButt_Click() { gTFForm().PopupVars(); }

void CodeForm::F0Butt_Click() { popupBeside(F0Butt, mnuTip[0]); }
void CodeForm::F1Butt_Click() { popupBeside(F1Butt, mnuTip[1]); }
void CodeForm::F2Butt_Click() { popupBeside(F2Butt, mnuTip[2]); }
void CodeForm::SpecButt_Click() { PopupMenu(mnuPrn); }

void CodeForm::InsMisc_Click()
{
    // Refreshes Call and PickKind for the present caret before the pick relies on them.
    AnalyseCall(false);
    PickArgValue(false);
}

// A chosen function is inserted by the timer, once the menu has closed.
void CodeForm::mnuFunc0_Click(int16_t index) { pendingFuncSS = mnuFunc0(index)->Tag(); }
void CodeForm::mnuFunc1_Click(int16_t index) { pendingFuncSS = mnuFunc1(index)->Tag(); }
void CodeForm::mnuFunc2_Click(int16_t index) { pendingFuncSS = mnuFunc2(index)->Tag(); }
void CodeForm::mnuPrn2_Click(int16_t index) { pendingFuncSS = mnuPrn2(index)->Tag(); }

void CodeForm::PopupTimer_Timer()
{
    if (pendingFuncSS.isEmpty())
        return;
    const auto code = int16_t(pendingFuncSS.toInt());
    // Cleared before the insertion, because the pickers it opens can let the timer tick again, and
    // a code still waiting would be inserted a second time.
    pendingFuncSS.clear();
    if (mathIsFuncCode(code))
        InsertFunction(code);
}

void CodeForm::ArgList_Click()
{
    // Row numbers are argument indexes, so a click on a row selects that argument in the text.
    const int item = ArgList->ListIndex();
    if (ArgListBusy || item < 0 || item >= Call.ArgCount)
        return;
    CodeText->setSelStart(Call.ArgStart[size_t(item)]);
    CodeText->setSelLength(Call.ArgLen[size_t(item)]);
}

void CodeForm::ArgList_DblClick()
{
    if (ArgList->ListIndex() < 0)
        return;
    // Dropping the selection leaves the caret at the start of the argument that the click
    // selected, so the analysis makes it the current one before the picker opens.
    CodeText->setSelLength(0);
    AnalyseCall(false);
    PickArgValue(false);
}

// Opens the menu for saving into records and leaves the dialog open. The conversion is taken over
// even when it is not ready, so that an argument that failed its check gets selected.
void CodeForm::OkButt_Click()
{
    FormulaConversion c = conversion();
    const bool ready = prepareFormulaSave(c);
    takeConversion(c);
    if (!ready) {
        suSafeSetFocus(CodeText->editor());
        return;
    }
    for (int16_t i = 0; i <= 3; ++i)
        mnuSave2(i)->setVisible(formulaSaveItemVisible(i, EditMode));
    popupBeside(OkButt, mnuSave);
}

void CodeForm::mnuSave2_Click(int16_t index)
{
    // Without an element id there is no field in the records to write to.
    if (CodeElIDNow == -1)
        return;
    UpdatingLab(1)->setCaption(QStringLiteral("0"));
    UpdatingPic->show();
    UpdatingPic->raise();
    // The progress callback lets events run so that the count is redrawn. With the form disabled,
    // a click during that time cannot start a second save or close the dialog.
    setEnabled(false);
    saveFormulaIntoRecords(conversion(), CodeElIDNow, index, [this](int32_t written) {
        UpdatingLab(1)->setCaption(QString::number(written));
        QCoreApplication::processEvents();
    });
    UpdatingPic->hide();
    setEnabled(true);
}

// Confirms in steps: convert the text, compile the code, in mode 2 ask about the records, then
// store the value and hide. A failed conversion or check, or a cancelled question, returns early
// and leaves the dialog open.
void CodeForm::RealOkButt_Click()
{
    lastCodeSS = TextToCode(QString());
    if (lastCodeSS == u"@") {
        suSafeSetFocus(CodeText->editor());
        return;
    }
    CompiledFormula formula;
    const FormulaCheckResult check = mathCheckFormula(lastCodeSS, formula);
    preCompiledSS = lastCodeSS;
    if (check.ErrCode != -1) {
        suMsgBox(check.ErrText, MsgBoxExclamation);
        suSafeSetFocus(CodeText->editor());
        return;
    }
    // Asked in mode 2 when saving is on offer. Yes writes the formula into the records first, No
    // goes straight on to closing, and Cancel goes back to the dialog.
    if (OkButt->isVisibleTo(this) && EditMode == 2) {
        const int32_t answer = suMsgBox(txGetText(1141, 0), MsgBoxYesNoCancel | MsgBoxQuestion);
        if (answer == AnswerCancel)
            return;
        if (answer == AnswerYes)
            mnuSave2_Click(SaveIntoEveryRecord);
    }
    // The value is made from the text and its compiled form together. The form is hidden and not
    // unloaded, so the Tag can still be read afterwards.
    setTag(neMakeFormulaValue(CodeText->Text(), formula));
    CancelButt->setTag(QString());
    Hide();
}

// Also reached from the close box through Form_QueryUnload, so both ways of leaving set the same
// mark.
void CodeForm::CancelButt_Click()
{
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

void CodeForm::HelpButt_Click() { suShowHelp(QStringLiteral("fe.htm")); }

} // namespace korva
