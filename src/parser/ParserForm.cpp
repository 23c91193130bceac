// The parser editor window: its controls at their design places, the wiring of their handlers,
// closing the window and the one shared instance.
#include "parser/ParserForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/ContextMenuHook.h"
#include "dialogs/Help.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"

#include <QCoreApplication>
#include <QPointer>

namespace korva {

namespace {

// The client area the window is designed at, in twips.
constexpr double parserFormDesignWidth = 10095, parserFormDesignHeight = 5685;

// An order notification mail, the kind of text a new parser is usually made for; the
// sample text until a parser is shown, and what the wizard's field page tests on meanwhile.
const char* const builtInSampleText = "From: shop@example.com\r\n"
                                      "To: orders@example.com\r\n"
                                      "Subject: New order 10452\r\n"
                                      "\r\n"
                                      "A new order has arrived.\r\n"
                                      "\r\n"
                                      "Order number: 10452\r\n"
                                      "Customer: Mary Jones\r\n"
                                      "Address: 12 Harbour Road, Southport\r\n"
                                      "E-mail: mary.jones@example.com\r\n"
                                      "Item: Garden chair, green\r\n"
                                      "Quantity: 4\r\n"
                                      "Total: 219.60\r\n";

// Places a control inside one of the tab panels. The panel is the parent, so left and top count
// from the panel's corner and not from the window's, in twips like the other measures.
template <class T>
T* editorPlaceOn(ui::PictureBox* panel, const char* name, double left, double top, double width, double height)
{
    return ui::placeControl<T>(panel, name, left, top, width, height);
}

// Places member index of a control array on a panel. Members of one array may have different
// parents: genLab 2 sits on the window itself, while genLab 0, 1 and 3 sit on a panel.
template <class T>
T* editorPlaceMember(ui::ControlArray<T>& array, int16_t index, ui::PictureBox* panel, double left, double top,
    double width, double height)
{
    return ui::placeMember(array, index, panel, left, top, width, height);
}

void editorTransparentLabel(ui::Label* label) { label->setBackStyle(0); }

} // namespace

// Builds the whole window before any handler is connected. createTopRow has to run first among the
// create functions, because it makes the SepPic panels that the next six place their controls on
// or follow; wireHandlers has to run last, because it uses the controls and menu entries that all
// of them made.
ParserForm::ParserForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("ParserForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // There are 1440 twips to an inch, so at 96 dots per inch a pixel is 15 twips and the design
    // size of 10095 by 5685 comes to 673 by 379 pixels.
    resize(ui::pixelsFromTwips(parserFormDesignWidth), ui::pixelsFromTwips(parserFormDesignHeight));
    // Centring reads the window's width and height, so it has to follow the resize.
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
    createTopRow();
    createMainPanel();
    createFieldsPanel();
    createKeywordsPanel();
    createSourcePanel();
    createMailPanel();
    createActionsPanel();
    createMenus();
    // The text is set before wireHandlers, so that filling in the sample does not run
    // IncomeText_Change.
    IncomeText->setText(QString::fromLatin1(builtInSampleText));
    wireHandlers();
}

// Makes everything that lies directly on the window: the parser choice on top, the tab strip on
// the left, the sample text on the right and the buttons below. It also makes the empty tab
// panels, which the other create functions look up by their SepPic index.
void ParserForm::createTopRow()
{
    ui::placeMember(genLab, 2, this, 120, 150, 1380, 255);
    editorTransparentLabel(genLab(2));
    PsCombo = ui::placeControl<ui::ComboBox>(this, "PsCombo", 1560, 120, 3015, 315);
    PsCombo->setStyle(2);
    psButtPic = ui::placeControl<ui::PictureBox>(this, "psButtPic", 4680, 0, 3255, 495);
    psButtPic->setBorderStyle(0);
    ui::placeMember(psButt, 0, psButtPic, 240, 60, 2295, 375);
    ui::placeMember(psButt, 1, psButtPic, 2640, 60, 495, 375);
    VSepPic = ui::placeControl<ui::PictureBox>(this, "VSepPic", 0, 480, 9615, 135);
    VSepPic->setBorderStyle(0);

    // The tab strip ends at 120 + 4815 = 4935 and the sample text begins at 5040, which leaves a
    // gap of 105 twips between the two halves.
    MainTab = ui::placeControl<ui::TabStrip>(this, "MainTab", 120, 720, 4815, 4095);
    ui::placeMember(SepPic, 1, this, 4920, 720, 4335, 255);
    IncomeText = ui::placeControl<ui::TextBox>(this, "IncomeText", 5040, 960, 4095, 3855);
    IncomeText->setMultiLine(true);
    IncomeText->setScrollBars(3);
    IncomeText->setFontName(QStringLiteral("Courier New"));
    IncomeText->setFontSize(9);
    // SepPic serves two purposes: members 0 and 1 are narrow strips that divide the window, and
    // members 2 to 7 are the tab panels made below.
    ui::placeMember(SepPic, 0, this, 120, 4920, 9135, 255);
    for (ui::PictureBox* strip : { SepPic(0), SepPic(1) })
        strip->setBorderStyle(0);
    ui::placeMember(psButt, 2, this, 120, 5160, 2295, 375);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 5400, 5160, 1215, 375);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 6720, 5160, 1215, 375);
    // The button ends at 8040 + 1215 = 9255, the same right edge as strip 0 above it (120 + 9135).
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 8040, 5160, 1215, 375);
    CancelButt->setCancel(true);

    // The tab panels; glPlaceTabPanel gives them their place in the tab strip at each layout.
    for (int16_t i = 2; i <= 7; ++i) {
        // All six panels start at the same place and size, one over the other. The index says what
        // a panel holds: 2 keywords, 3 fields, 4 main settings, 5 source, 6 actions and 7 mail.
        // The create functions depend on these numbers.
        ui::placeMember(SepPic, i, this, 150, 1050, 4725, 3700);
        SepPic(i)->setBorderStyle(0);
    }
}

// Fills panel 4 with the general settings. The genLab numbers continue the array begun in the top
// row, where 2 is already taken, so they do not follow the order on the panel without a gap.
void ParserForm::createMainPanel()
{
    ui::PictureBox* panel = SepPic(4);
    editorPlaceMember(genLab, 0, panel, 120, 270, 1620, 255);
    NameText = editorPlaceOn<ui::TextBox>(panel, "NameText", 1800, 240, 2655, 285);
    editorPlaceMember(genLab, 1, panel, 120, 750, 1620, 255);
    BehCombo = editorPlaceOn<ui::ComboBox>(panel, "BehCombo", 1800, 720, 2655, 315);
    BehCombo->setStyle(2);
    SepCheck = editorPlaceOn<ui::CheckBox>(panel, "SepCheck", 120, 1200, 4335, 255);
    SepText = editorPlaceOn<ui::TextBox>(panel, "SepText", 1800, 1440, 2655, 285);
    SkipFirstCheck = editorPlaceOn<ui::CheckBox>(panel, "SkipFirstCheck", 1800, 1740, 2655, 255);
    editorPlaceMember(genLab, 3, panel, 120, 2160, 4335, 255);
    FormCombo = editorPlaceOn<ui::ComboBox>(panel, "FormCombo", 1800, 2400, 2655, 315);
    FormCombo->setStyle(2);
    RootCheck = editorPlaceOn<ui::CheckBox>(panel, "RootCheck", 120, 2880, 4335, 255);
    // Checked before the handlers are connected, so RootCheck_Click does not run for this first
    // value.
    RootCheck->setValue(1);
    RootButt = editorPlaceOn<ui::Button>(panel, "RootButt", 1800, 3120, 2655, 300);
    for (int16_t i : { 0, 1, 3 })
        editorTransparentLabel(genLab(i));
}

// Fills panel 3 with the list of field definitions and the buttons that change it.
void ParserForm::createFieldsPanel()
{
    ui::PictureBox* panel = SepPic(3);
    editorPlaceMember(FLab, 0, panel, 120, 240, 4335, 495);
    FLab(0)->setWordWrap(true);
    editorTransparentLabel(FLab(0));
    // The grid is created directly instead of through editorPlaceOn, so its object name and the
    // conversion from twips to pixels have to be given here. Passing the panel as parent also
    // leaves its deletion to the panel.
    fieldsList = new grid::Grid(panel);
    fieldsList->setObjectName(QStringLiteral("fieldsList"));
    fieldsList->setGeometry(ui::pixelsFromTwips(120), ui::pixelsFromTwips(600), ui::pixelsFromTwips(4335),
        ui::pixelsFromTwips(2175));
    fieldAdd = editorPlaceOn<ui::Button>(panel, "fieldAdd", 120, 2880, 1455, 330);
    fieldEdit = editorPlaceOn<ui::Button>(panel, "fieldEdit", 1680, 2880, 1335, 330);
    // The last button ends at 3120 + 1335 = 4455, in line with the right edge of the list (120 +
    // 4335).
    fieldDel = editorPlaceOn<ui::Button>(panel, "fieldDel", 3120, 2880, 1335, 330);
    IndependentCheck = editorPlaceOn<ui::CheckBox>(panel, "IndependentCheck", 120, 3360, 4335, 255);
}

// Fills panel 2 with two equal groups, each a heading strip, a text box and a label, which share
// the index k.
void ParserForm::createKeywordsPanel()
{
    ui::PictureBox* panel = SepPic(2);
    for (int16_t k = 0; k <= 1; ++k) {
        // The first group reaches down to 240 + 1200 + 615 = 2055, so the second can begin at
        // 2160. A change to one of the heights or offsets below has to keep that room.
        const double top = k == 0 ? 240 : 2160;
        editorPlaceMember(kwPic, k, panel, 120, top, 4335, 255);
        kwPic(k)->setBorderStyle(0);
        editorPlaceMember(kwText, k, panel, 360, top + 240, 4095, 975);
        kwText(k)->setMultiLine(true);
        kwText(k)->setScrollBars(2);
        editorPlaceMember(kwLab, k, panel, 360, top + 1200, 4095, 615);
        kwLab(k)->setWordWrap(true);
        editorTransparentLabel(kwLab(k));
    }
}

// Fills panel 5 with the choice of the source. The arrays are numbered separately: the only label
// placed here has index 1, while the text box has index 0.
void ParserForm::createSourcePanel()
{
    ui::PictureBox* panel = SepPic(5);
    editorPlaceMember(NewPSLab, 1, panel, 120, 240, 4335, 315);
    editorTransparentLabel(NewPSLab(1));
    editorPlaceMember(NewPSOpt2, 0, panel, 240, 600, 4215, 255);
    editorPlaceMember(NewPSOpt2, 1, panel, 240, 960, 4215, 255);
    // One of the two options is chosen from the start, and before wireHandlers, so NewPSOpt2_Click
    // does not run for it.
    NewPSOpt2(1)->setValue(true);
    editorPlaceMember(NewPSText, 0, panel, 600, 1320, 3135, 285);
    editorPlaceMember(NewPsButt, 0, panel, 3840, 1320, 615, 375);
    editorPlaceMember(NewPsButt, 1, panel, 240, 1920, 4215, 375);
}

// Fills panel 7. Each of the three check boxes has its own index in outCheck; the text box below
// the first and the button below the second both have index 0 in their own arrays.
void ParserForm::createMailPanel()
{
    ui::PictureBox* panel = SepPic(7);
    editorPlaceMember(outCheck, 0, panel, 240, 240, 4215, 255);
    editorPlaceMember(outText, 0, panel, 600, 600, 3615, 285);
    // The text box starts disabled, as its check box above is not checked here either.
    outText(0)->setEnabled(false);
    editorPlaceMember(outCheck, 1, panel, 240, 1200, 4215, 255);
    editorPlaceMember(outButt, 0, panel, 600, 1560, 3615, 375);
    editorPlaceMember(outCheck, 2, panel, 240, 2280, 4335, 495);
}

// Fills panel 6. The check box has index 1 and the button index 0, so the two cannot be paired by
// index.
void ParserForm::createActionsPanel()
{
    ui::PictureBox* panel = SepPic(6);
    editorPlaceMember(actCheck, 1, panel, 120, 240, 4335, 255);
    editorPlaceMember(ActButt, 0, panel, 480, 600, 2415, 375);
}

// Makes the three menus with their entries as child objects. An entry's object name is the menu's
// name followed by its number, counted from 1, and mnuEntry finds it by that name alone; a changed
// name would leave wireHandlers with a null entry.
void ParserForm::createMenus()
{
    const auto makeMenu = [this](const char* name, int16_t entries) {
        auto* menu = new ui::Menu(this);
        menu->setObjectName(QLatin1String(name));
        menu->setVisible(false);
        for (int16_t entry = 1; entry <= entries; ++entry) {
            auto* item = new ui::Menu(menu);
            item->setObjectName(QLatin1String(name) + QString::number(entry));
        }
        return menu;
    };
    mnuNew = makeMenu("mnuNew", 2);
    mnuTest = makeMenu("mnuTest", 2);
    // The pop-up's entries 1 to 7 with separators after entries 3 and 6.
    mnuSample = new ui::Menu(this);
    mnuSample->setObjectName(QStringLiteral("mnuSample"));
    mnuSample->setVisible(false);
    for (int16_t entry = 1; entry <= 7; ++entry) {
        auto* item = new ui::Menu(mnuSample);
        item->setObjectName(QStringLiteral("mnuSample%1").arg(entry));
        // Children keep the order in which they are made, so the separator is created right after
        // its entry. It gets no object name and uses up no number: the entry after the first
        // separator is still mnuSample4.
        if (entry == 3 || entry == 6) {
            auto* separator = new ui::Menu(mnuSample);
            separator->setCaption(QStringLiteral("-"));
        }
    }
}

// Builds the name from menu and number, so mnuTest and 2 look for "mnuTest2". Only direct children
// are searched, and the result is null for a number that has no entry.
ui::Menu* ParserForm::mnuEntry(ui::Menu* menu, int16_t entry) const
{
    return menu->findChild<ui::Menu*>(menu->objectName() + QString::number(entry), Qt::FindDirectChildrenOnly);
}

// Connects the controls to the form's methods. It runs once, from the constructor, after every
// control has its first value.
void ParserForm::wireHandlers()
{
    ui::on(this, &ui::Form::Load, this, &ParserForm::Form_Load);
    ui::on(this, &ui::Form::Resize, this, &ParserForm::Form_Resize);
    // Activating the window runs the same method as resizing it, so the layout is also done anew
    // when the size has not changed.
    ui::on(this, &ui::Form::Activate, this, &ParserForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &ParserForm::Form_QueryUnload);
    ui::on(this, &ui::Form::Unload, this, &ParserForm::Form_Unload);
    ui::on(MainTab, &ui::TabStrip::Click, this, &ParserForm::MainTab_Click);
    ui::on(PsCombo, &ui::ComboBox::Click, this, &ParserForm::PsCombo_Click);
    psButt.on(&ui::Button::Click, this, &ParserForm::psButt_Click);
    for (int16_t entry = 1; entry <= 2; ++entry) {
        // The entry number is captured by value, because the loop variable is gone by the time the
        // menu is clicked.
        ui::on(mnuEntry(mnuNew, entry), &ui::Menu::Click, this, [entry](ParserForm* self) { self->mnuNew_Click(entry); });
        ui::on(mnuEntry(mnuTest, entry), &ui::Menu::Click, this, [entry](ParserForm* self) { self->mnuTest_Click(entry); });
    }
    for (int16_t entry = 1; entry <= 7; ++entry)
        ui::on(mnuEntry(mnuSample, entry), &ui::Menu::Click, this,
            [entry](ParserForm* self) { self->mnuSample_Click(entry); });
    ui::on(OkButt, &ui::Button::Click, this, &ParserForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &ParserForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &ParserForm::HelpButt_Click);

    ui::on(NameText, &ui::TextBox::Change, this, &ParserForm::NameText_Change);
    ui::on(BehCombo, &ui::ComboBox::Click, this, &ParserForm::BehCombo_Click);
    ui::on(SepCheck, &ui::CheckBox::Click, this, &ParserForm::SepCheck_Click);
    ui::on(SepText, &ui::TextBox::Change, this, &ParserForm::SepText_Change);
    ui::on(SkipFirstCheck, &ui::CheckBox::Click, this, &ParserForm::SkipFirstCheck_Click);
    ui::on(FormCombo, &ui::ComboBox::Click, this, &ParserForm::FormCombo_Click);
    ui::on(RootCheck, &ui::CheckBox::Click, this, &ParserForm::RootCheck_Click);
    ui::on(RootButt, &ui::Button::Click, this, &ParserForm::RootButt_Click);
    NewPSOpt2.on(&ui::OptionButton::Click, this, &ParserForm::NewPSOpt2_Click);
    NewPSText.on(&ui::TextBox::Change, this, &ParserForm::NewPSText_Change);
    NewPsButt.on(&ui::Button::Click, this, &ParserForm::NewPsButt_Click);
    outCheck.on(&ui::CheckBox::Click, this, &ParserForm::outCheck_Click);
    outText.on(&ui::TextBox::Change, this, &ParserForm::outText_Change);
    outButt.on(&ui::Button::Click, this, &ParserForm::outButt_Click);
    actCheck.on(&ui::CheckBox::Click, this, &ParserForm::actCheck_Click);
    ActButt.on(&ui::Button::Click, this, &ParserForm::ActButt_Click);

    ui::on(fieldsList, &grid::Grid::selectionChanged, this, &ParserForm::fieldsList_RowChange);
    ui::on(fieldsList, &grid::Grid::doubleClicked, this, &ParserForm::fieldsList_DblClick);
    ui::on(fieldAdd, &ui::Button::Click, this, &ParserForm::fieldAdd_Click);
    ui::on(fieldEdit, &ui::Button::Click, this, &ParserForm::fieldEdit_Click);
    ui::on(fieldDel, &ui::Button::Click, this, &ParserForm::fieldDel_Click);
    ui::on(IndependentCheck, &ui::CheckBox::Click, this, &ParserForm::IndependentCheck_Click);
    kwText.on(&ui::TextBox::Change, this, &ParserForm::kwText_Change);
    ui::on(IncomeText, &ui::TextBox::Change, this, &ParserForm::IncomeText_Change);
    // The mouse event comes from the text box's separate events object, not from the box itself
    // like the Change event above.
    ui::on(IncomeText->events(), &ui::ControlEvents::MouseUp, this, &ParserForm::IncomeText_MouseUp);
}

// Saves and hides the window, asking first whether to parse the sample text when AskUseOnOk is -1.
// No saves without parsing. Cancel returns before anything is changed, so the window stays open
// and the next OK asks again.
void ParserForm::OkButt_Click()
{
    if (AskUseOnOk == -1) {
        const int32_t answer = suMsgBox(txGetText(3754, 0), MsgBoxYesNoCancel | MsgBoxQuestion);
        if (answer == AnswerCancel)
            return;
        // The sample is parsed before SaveChanges runs.
        if (answer == AnswerYes)
            parseSampleText();
    }
    SaveChanges();
    // The tag of CancelButt tells how the window was left: empty after OK, "1" after Cancel or the
    // close box. It has to be reset here because the same window is used again and may still hold
    // "1" from an earlier use.
    CancelButt->setTag(QString());
    // Every way out clears the request, so that the question does not turn up at the next opening
    // of the shared window.
    AskUseOnOk = 0;
    Hide();
}

// Leaves without calling SaveChanges. The window is only hidden, so its controls keep their
// contents until it is next filled.
void ParserForm::CancelButt_Click()
{
    AskUseOnOk = 0;
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

void ParserForm::HelpButt_Click() { suShowHelp(QStringLiteral("parser.htm")); }

// Handles a request to close. Only the close box is turned into hiding; for any other reason
// cancel stays as it was passed in and nothing is saved here.
void ParserForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    AskUseOnOk = 0;
    if (unloadMode != int16_t(ui::CloseReason::ControlMenu))
        return;
    // The close box keeps the shown parser's changes, as OK does, but reports a cancel.
    SaveChanges();
    CancelButt->setTag(QStringLiteral("1"));
    // Refuses the unloading, so the shared window stays loaded and can be shown again.
    cancel = 1;
    Hide();
}

// Releases the hook on the sample text's editor while that editor still exists, using the slot
// number reserved for this text box.
void ParserForm::Form_Unload(int16_t&) { winUnhookNoContextMenu(IncomeText->editor(), sampleTextHookSlot); }

// Returns the one editor window, made at the first call and loaded whenever it is not. Settings
// made on the reference, such as AskUseOnOk, therefore last from one caller to the next until
// something resets them.
ParserForm& sharedParserForm()
{
    // A QPointer becomes null by itself when the window is deleted, so a later call makes a new
    // one instead of using a dangling pointer.
    static QPointer<ParserForm> form;
    if (!form) {
        form = new ParserForm;
        // The window has no parent to delete it. The post routine does so while the application
        // object is being destroyed, since a widget must not outlive it until the statics are
        // cleaned up; deleting a null pointer does nothing.
        qAddPostRoutine([] { delete form; });
    }
    // An unloaded window still exists as an object, so this is checked apart from the pointer.
    if (!form->isLoaded())
        form->load();
    return *form;
}

} // namespace korva
