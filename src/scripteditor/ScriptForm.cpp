// The script editor window: its controls and menus as designed, the captions it takes when it
// loads, the layout on every resize, the splitter between the tree pane and the lines, showing
// and hiding the tree pane, and help.
#include "scripteditor/ScriptForm.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/WinServices.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Fonts.h"
#include "dialogs/Help.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "store/DbHead.h"
#include "tableview/ListGrids.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <initializer_list>

namespace korva {

namespace {

// Builds the script editor window and recomputes its geometry on every resize. The constructor
// creates the title menus and their items, then the controls and the numbered menu items, and
// connects the events last; Form_Load fills in the captions. LayOut derives all positions from the
// client size, the width of TreeStrip and the flags ShowScriptTree and IsDebugView, so the
// splitter and the tree button change one of these and call it again. Lengths are in twips, 1/1440
// inch, unless a call converts them to pixels. scriptForm hands out the one shared window.
constexpr double scriptFormDesignWidth = 12255;
constexpr double scriptFormDesignHeight = 7200;
constexpr double barHeight = 600;
constexpr double paneTop = 720;
constexpr double treeStripWidth = 3780; // room for the three tabs beside the close button
// Serves as the margin around the bottom buttons and also as the width LayOut gives the splitter.
constexpr double gap = 120;
constexpr double scriptFormButtonWidth = 1215;
constexpr double scriptFormButtonHeight = 375;
// The splitter keeps the pane between this width and the window's width less paneRightMargin: 2700
// to 11255 in a window 12255 wide.
constexpr double minPaneWidth = 2700;
constexpr double paneRightMargin = 1000;
constexpr int timerMs = 10;

const QString treeShownSetting = QStringLiteral("def_scripttree_show");

// A new item of the menu, named.
ui::Menu* item(ui::Menu* parent, const char* name)
{
    auto* menu = new ui::Menu(parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// A separator at the end of the menu; returns the menu, so that an array can follow it.
ui::Menu* afterSeparator(ui::Menu* parent)
{
    (new ui::Menu(parent))->setCaption(QStringLiteral("-"));
    return parent;
}

// Parented to the form rather than to a menu, which makes it a top-level menu. It returns the
// pointer so that the constructor can use it in its initializer list.
ui::Menu* title(ui::Form* form, const char* name)
{
    auto* menu = new ui::Menu(form);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// Loads the array's members up to `last`.
void loadUpTo(ui::ControlArray<ui::Menu>& array, int16_t last)
{
    // Starts at the array's own lower bound and leaves existing members as they are. mnuAddIf2
    // begins at 2, so a call with 7 provides members 2 to 7.
    for (int16_t i = array.LBound(); i <= last; ++i)
        if (!array(i))
            array.Load(i);
}

void shortcut(ui::Menu* menu, const QKeySequence& keys)
{
    menu->action()->setShortcut(keys);
    // The grid handles Delete and Insert itself; the menus' keys serve the whole window.
    menu->action()->setShortcutContext(Qt::WindowShortcut);
}

// Places a widget that is no ui control (the grids) in twips on the window's client area.
void placeWidget(QWidget* widget, double left, double top, double width, double height)
{
    // A child of the form is offset by the client origin, since Qt counts from the window's corner
    // and not from the client area. With another kind of parent the offset is 0. Negative sizes,
    // which a very small window can produce, become 0.
    const auto* form = qobject_cast<const ui::Form*>(widget->parentWidget());
    const QPoint origin = form ? form->clientOrigin() : QPoint();
    widget->setGeometry(origin.x() + ui::pixelsFromTwips(left), origin.y() + ui::pixelsFromTwips(top),
        std::max(0, ui::pixelsFromTwips(width)), std::max(0, ui::pixelsFromTwips(height)));
}

double twipsOf(int pixels)
{
    return ui::twipsFromPixels(pixels);
}

} // namespace

// C++ initializes members in the order the class declares them, whatever the order written here.
// Each menu must therefore be declared before the items that take it as parent, and items of one
// menu in the order they are to appear.
ScriptForm::ScriptForm(QWidget* parent)
    : ui::Form(parent)
    , DebugButt(this, QStringLiteral("DebugButt"))
    , mnuScript(title(this, "mnuScript"))
    , mnuSave(item(mnuScript, "mnuSave"))
    , mnuScriptHTML(item(mnuScript, "mnuScriptHTML"))
    , mnuDelete(item(mnuScript, "mnuDelete"))
    , mnuQuit(item(afterSeparator(mnuScript), "mnuQuit"))
    , mnuDebug(title(this, "mnuDebug"))
    , mnuDebug2(mnuDebug, QStringLiteral("mnuDebug2"))
    , mnuEditM(title(this, "mnuEditM"))
    , mnuEdit(item(mnuEditM, "mnuEdit"))
    , mnuHS(item(mnuEditM, "mnuHS"))
    , mnuCommentLine(item(mnuEditM, "mnuCommentLine"))
    , mnuEdit2(afterSeparator(mnuEditM), QStringLiteral("mnuEdit2"))
    , mnuAdd(title(this, "mnuAdd"))
    , mnuAdd2(mnuAdd, QStringLiteral("mnuAdd2"))
    , mnuAddVar(item(mnuAdd, "mnuAddVar"))
    , mnuAddVar2(mnuAddVar, QStringLiteral("mnuAddVar2"))
    , mnuAddIf(item(mnuAdd, "mnuAddIf"))
    , mnuAddIf2(mnuAddIf, QStringLiteral("mnuAddIf2"), 2)
    , mnuAddGoTo(item(mnuAdd, "mnuAddGoTo"))
    , mnuAddGoTo2(mnuAddGoTo, QStringLiteral("mnuAddGoTo2"))
    , mnuUFunctions(title(this, "mnuUFunctions"))
    , mnuUFIns(item(mnuUFunctions, "mnuUFIns"))
    , mnuUFNew(item(mnuUFunctions, "mnuUFNew"))
    , mnuUFEdit(item(mnuUFunctions, "mnuUFEdit"))
    , mnuUFProps(item(afterSeparator(mnuUFunctions), "mnuUFProps"))
    , mnuUFDelete(item(mnuUFunctions, "mnuUFDelete"))
    , mnuHelp(title(this, "mnuHelp"))
    , mnuHelp2(item(mnuHelp, "mnuHelp2"))
    , mnuPUpEdit(title(this, "mnuPUpEdit"))
    , mnuPEdit(item(mnuPUpEdit, "mnuPEdit"))
    , mnuPNew(item(mnuPUpEdit, "mnuPNew"))
    , mnuPGlob(item(mnuPUpEdit, "mnuPGlob"))
    , mnuPStat(item(mnuPUpEdit, "mnuPStat"))
    , mnuPDel(item(mnuPUpEdit, "mnuPDel"))
{
    setObjectName(QStringLiteral("ScriptForm"));
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    // The Resize event is connected only in wireEvents, so this call cannot run LayOut while the
    // control pointers are still unset.
    resize(ui::pixelsFromTwips(scriptFormDesignWidth), ui::pixelsFromTwips(scriptFormDesignHeight));
    createControls();
    createMenus();
    // Must follow createControls and createMenus, because it connects the objects they create.
    wireEvents();
    WireTreesAndDebugger();
}

// Creates the controls at their design positions; LayOut later moves most of them. The editing
// view and the debugger view share places: ruleBar and DebugBar lie on each other, as do the tree
// pane and DebugVarsFrame, and the two button panels end up in the same corner. DebugVarsFrame,
// DebugPanelPic and DebugRecordLab start hidden.
void ScriptForm::createControls()
{
    ruleBar = ui::placeControl<ui::Toolbar>(this, "ruleBar", 0, 0, scriptFormDesignWidth, barHeight);
    DebugBar = ui::placeControl<ui::Toolbar>(this, "DebugBar", 0, 0, scriptFormDesignWidth, barHeight);
    ScriptIm = new ui::ImageList(this);
    ScriptIm->setObjectName(QStringLiteral("ScriptIm"));
    // Form_Load finds these buttons again by key to set their texts, so a key changed here must be
    // changed there too. It gives "ufline" no text.
    for (const char* key :
        { "add_action", "add_variable", "add_rule", "add_goto", "add_comment", "del", "ufline", "ufprops" })
        ruleBar->AddButton(QLatin1String(key));
    // The last digit of the key is the answer: DebugBar_ButtonClick turns "debug3" into 3 and
    // passes it to CloseDebugWnd.
    for (const char* key : { "debug1", "debug2", "debug3", "debug4", "debug5" })
        DebugBar->AddButton(QLatin1String(key));

    TreeStrip = ui::placeControl<ui::TabStrip>(this, "TreeStrip", 0, paneTop, treeStripWidth, 5000);
    // TreeFrame is a sibling of TreeStrip, not its child, and is laid over it. The three trees
    // fill the same place inside the frame, and only ScriptTree is visible at the start.
    TreeFrame = ui::placeControl<ui::PictureBox>(this, "TreeFrame", 50, 1080, treeStripWidth - 100, 4550);
    TreeFrame->setBorderStyle(0);
    BrowseTree = ui::placeControl<ui::TreeView>(TreeFrame, "BrowseTree", 0, 0, treeStripWidth - 200, 4550);
    ScriptTree = ui::placeControl<ui::TreeView>(TreeFrame, "ScriptTree", 0, 0, treeStripWidth - 200, 4550);
    ScriptUFTree
        = ui::placeControl<ui::TreeView>(TreeFrame, "ScriptUFTree", 0, 0, treeStripWidth - 200, 4550);
    BrowseTree->hide();
    ScriptUFTree->hide();
    TreeCloseButt
        = ui::placeControl<ui::Button>(this, "TreeCloseButt", treeStripWidth - 255, paneTop, 255, 220);
    TreeCloseButt->setCaption(QStringLiteral("x"));

    DebugVarsFrame
        = ui::placeControl<ui::PictureBox>(this, "DebugVarsFrame", 0, paneTop, treeStripWidth, 5000);
    DebugVarsFrame->setBorderStyle(0);
    DebugVarsList = new grid::Grid(DebugVarsFrame);
    DebugVarsList->setObjectName(QStringLiteral("DebugVarsList"));
    // The grid's parent is the frame, so plain pixel coordinates will do and no client origin is
    // added.
    DebugVarsList->setGeometry(ui::pixelsFromTwips(120), ui::pixelsFromTwips(240), ui::pixelsFromTwips(3000),
        ui::pixelsFromTwips(4500));
    DebugVarsFrame->hide();

    sLineList = new grid::Grid(this);
    sLineList->setObjectName(QStringLiteral("sLineList"));
    // At the design size the lines start at 3780 + 120 = 3900 and are 12255 - 3900 = 8355 wide.
    placeWidget(sLineList, treeStripWidth + gap, paneTop, scriptFormDesignWidth - treeStripWidth - gap, 5000);

    EmptyScriptPic = ui::placeControl<ui::PictureBox>(this, "EmptyScriptPic", 0, 0, 3975, 1215);
    EmptyScriptPic->setBorderStyle(0);
    esLab = ui::placeControl<ui::Label>(EmptyScriptPic, "esLab", 120, 120, 3735, 435);
    esLab->setAlignment(2);
    esLab->setWordWrap(true);
    ActionButt = ui::placeControl<ui::Button>(EmptyScriptPic, "ActionButt", 840, 690, 2295, scriptFormButtonHeight);

    StandartPanelPic = ui::placeControl<ui::PictureBox>(this, "StandartPanelPic", 0, 0, 3855, 495);
    StandartPanelPic->setBorderStyle(0);
    HelpButt = ui::placeControl<ui::Button>(StandartPanelPic, "HelpButt", 0, 0, scriptFormButtonWidth, scriptFormButtonHeight);
    OkButt = ui::placeControl<ui::Button>(StandartPanelPic, "OkButt", 1320, 0, scriptFormButtonWidth, scriptFormButtonHeight);
    CancelButt
        = ui::placeControl<ui::Button>(StandartPanelPic, "CancelButt", 2640, 0, scriptFormButtonWidth, scriptFormButtonHeight);

    DebugPanelPic = ui::placeControl<ui::PictureBox>(this, "DebugPanelPic", 0, 0, scriptFormButtonWidth, 495);
    DebugPanelPic->setBorderStyle(0);
    // DebugButt is a control array; its member 0 is placed on the debugger's own panel, so hiding
    // the panel hides the button with it.
    ui::placeMember(DebugButt, 0, DebugPanelPic, 0, 0, scriptFormButtonWidth, scriptFormButtonHeight);
    DebugPanelPic->hide();
    DebugRecordLab = ui::placeControl<ui::Label>(this, "DebugRecordLab", gap, 0, 6000, scriptFormButtonHeight);
    DebugRecordLab->hide();

    SHTreeButt = ui::placeControl<ui::Button>(this, "SHTreeButt", gap, 0, 1815, scriptFormButtonHeight);
    // The splitter is a label that only offers a cursor and mouse events. LayOut narrows it to the
    // width of gap and stretches it over the window's height.
    VSepPic = ui::placeControl<ui::Label>(this, "VSepPic", treeStripWidth, paneTop, 255, 5000);
    VSepPic->setCursor(Qt::SizeHorCursor);

    // Both timers are created switched off, so neither ticks until it is enabled.
    MenuTimer = new ui::Timer(this);
    MenuTimer->setObjectName(QStringLiteral("MenuTimer"));
    MenuTimer->setInterval(timerMs);
    MenuTimer->setEnabled(false);
    mnuPTimer = new ui::Timer(this);
    mnuPTimer->setObjectName(QStringLiteral("mnuPTimer"));
    mnuPTimer->setInterval(timerMs);
    mnuPTimer->setEnabled(false);
}

void ScriptForm::createMenus()
{
    // The separators above mnuQuit and mnuUFProps were made with their menus; name them.
    const auto separatorBefore = [](ui::Menu* next) -> ui::Menu* {
        // The constructor kept no pointer to its separators, so they are found by position: the
        // separator whose action stands directly before that of the given item. In mnuScript the
        // item mnuQuit is action 4 and its separator action 3.
        for (QObject* child : next->parentMenu()->children()) {
            auto* menu = qobject_cast<ui::Menu*>(child);
            if (menu && menu->action()->isSeparator()) {
                const QList<QAction*> actions = next->parentMenu()->menu()->actions();
                const qsizetype at = actions.indexOf(next->action());
                if (at > 0 && actions.at(at - 1) == menu->action())
                    return menu;
            }
        }
        return nullptr;
    };
    // The result is used at once, so mnuQuit and mnuUFProps must each keep a separator directly
    // above them; without one the lambda returns null.
    mnuLine123 = separatorBefore(mnuQuit);
    mnuLine123->setObjectName(QStringLiteral("mnuLine123"));
    mnuLineUF = separatorBefore(mnuUFProps);
    mnuLineUF->setObjectName(QStringLiteral("mnuLineUF"));

    // The indexes are the command numbers the click handlers receive, so they must agree with the
    // item constants of the debugger and the clipboard. Members 2 and 4 here are separators, which
    // leaves 0, 1, 3 and 5 as commands.
    loadUpTo(mnuDebug2, 5);
    mnuDebug2(2)->setCaption(QStringLiteral("-"));
    mnuDebug2(4)->setCaption(QStringLiteral("-"));
    loadUpTo(mnuEdit2, 3);
    loadUpTo(mnuAdd2, 1);
    loadUpTo(mnuAddVar2, 4);
    loadUpTo(mnuAddIf2, 7);
    // Member 6 is a separator, so Form_Load gives captions to 2 to 5 and to 7 only.
    mnuAddIf2(6)->setCaption(QStringLiteral("-"));
    loadUpTo(mnuAddGoTo2, 5);
    // Takes the menu off the menu bar only; its items remain and get their captions in Form_Load.
    mnuPUpEdit->setVisible(false);

    // The array members must be loaded before they get keys. Each key must stay unique in the
    // window: Qt treats a sequence given to two active actions as ambiguous and triggers neither.
    shortcut(mnuSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    shortcut(mnuQuit, QKeySequence(Qt::CTRL | Qt::Key_F4));
    shortcut(mnuDebug2(0), QKeySequence(Qt::Key_F5));
    shortcut(mnuDebug2(1), QKeySequence(Qt::Key_F8));
    shortcut(mnuDebug2(3), QKeySequence(Qt::Key_F9));
    shortcut(mnuHS, QKeySequence(Qt::Key_F2));
    shortcut(mnuCommentLine, QKeySequence(Qt::Key_F4));
    // Members 0 to 2 are cut, copy and paste. Member 3, delete, gets no key here because the grid
    // handles the Delete key.
    shortcut(mnuEdit2(0), QKeySequence(Qt::CTRL | Qt::Key_X));
    shortcut(mnuEdit2(1), QKeySequence(Qt::CTRL | Qt::Key_C));
    shortcut(mnuEdit2(2), QKeySequence(Qt::CTRL | Qt::Key_V));
    shortcut(mnuAdd2(0), QKeySequence(Qt::CTRL | Qt::Key_A));
    shortcut(mnuAdd2(1), QKeySequence(Qt::CTRL | Qt::Key_T));
    shortcut(mnuAddIf2(2), QKeySequence(Qt::CTRL | Qt::Key_I));
    shortcut(mnuAddIf2(3), QKeySequence(Qt::CTRL | Qt::Key_F));
    shortcut(mnuAddIf2(4), QKeySequence(Qt::CTRL | Qt::Key_E));
    shortcut(mnuAddIf2(5), QKeySequence(Qt::CTRL | Qt::Key_Y));
    shortcut(mnuAddIf2(7), QKeySequence(Qt::CTRL | Qt::Key_R));
    shortcut(mnuUFProps, QKeySequence(Qt::CTRL | Qt::Key_P));
    shortcut(mnuHelp2, QKeySequence(Qt::Key_F1));
}

// Connects controls and menus to their handlers. A button and a menu item that mean the same share
// one handler, as OkButt and mnuSave do, so a change to the handler affects both. Events of the
// trees and the debugger are left to WireTreesAndDebugger.
void ScriptForm::wireEvents()
{
    ui::on(this, &ui::Form::Load, this, &ScriptForm::Form_Load);
    ui::on(this, &ui::Form::Resize, this, &ScriptForm::LayOut);
    ui::on(this, &ui::Form::QueryUnload, this, &ScriptForm::Form_QueryUnload);
    ui::on(OkButt, &ui::Button::Click, this, &ScriptForm::OkButt_Click);
    ui::on(mnuSave, &ui::Menu::Click, this, &ScriptForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &ScriptForm::CancelButt_Click);
    ui::on(mnuQuit, &ui::Menu::Click, this, &ScriptForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &ScriptForm::HelpButt_Click);
    ui::on(mnuHelp2, &ui::Menu::Click, this, &ScriptForm::HelpButt_Click);
    ui::on(SHTreeButt, &ui::Button::Click, this, &ScriptForm::SHTreeButt_Click);
    ui::on(TreeCloseButt, &ui::Button::Click, this, &ScriptForm::SHTreeButt_Click);
    ui::on(ActionButt, &ui::Button::Click, this, &ScriptForm::ActionButt_Click);
    // The splitter works by these three events together: the press records the starting point, the
    // moves resize the pane, and the release ends the drag.
    ui::on(VSepPic->events(), &ui::ControlEvents::MouseDown, this, &ScriptForm::VSepPic_MouseDown);
    ui::on(VSepPic->events(), &ui::ControlEvents::MouseMove, this, &ScriptForm::VSepPic_MouseMove);
    ui::on(VSepPic->events(), &ui::ControlEvents::MouseUp, this, &ScriptForm::VSepPic_MouseUp);
    ui::on(ruleBar, &ui::Toolbar::ButtonClick, this, &ScriptForm::ruleBar_ButtonClick);
    ui::on(MenuTimer, &ui::Timer::Tick, this, &ScriptForm::MenuTimer_Timer);
    ui::on(mnuPTimer, &ui::Timer::Tick, this, &ScriptForm::mnuPTimer_Timer);
    ui::on(mnuScriptHTML, &ui::Menu::Click, this, &ScriptForm::ExportHtml);
    ui::on(mnuDelete, &ui::Menu::Click, this, &ScriptForm::mnuDelete_Click);
    ui::on(mnuHS, &ui::Menu::Click, this, &ScriptForm::mnuHS_Click);
    ui::on(mnuCommentLine, &ui::Menu::Click, this, &ScriptForm::CommentLine);
    ui::on(mnuEdit, &ui::Menu::Click, this, &ScriptForm::mnuEdit_Click);
    // Array handlers receive the index of the clicked member: a click on mnuEdit2(2) reaches
    // EditCommand as pasteCommand.
    mnuEdit2.on(&ui::Menu::Click, this, &ScriptForm::mnuEdit2_Click);
    mnuAdd2.on(&ui::Menu::Click, this, &ScriptForm::mnuAdd2_Click);
    mnuAddVar2.on(&ui::Menu::Click, this, &ScriptForm::mnuAddVar2_Click);
    mnuAddIf2.on(&ui::Menu::Click, this, &ScriptForm::mnuAddIf2_Click);
    mnuAddGoTo2.on(&ui::Menu::Click, this, &ScriptForm::mnuAddGoTo2_Click);
    ui::on(sLineList, &grid::Grid::keyDown, this, &ScriptForm::sLineList_KeyDown);
    ui::on(sLineList, &grid::Grid::mouseUp, this, &ScriptForm::sLineList_MouseUp);
    ui::on(sLineList, &grid::Grid::doubleClicked, this, &ScriptForm::sLineList_DblClick);
    ui::on(sLineList, &grid::Grid::rowActivated, this, &ScriptForm::sLineList_RowActivated);
    ui::on(TreeStrip, &ui::TabStrip::Click, this, &ScriptForm::TreeStrip_Click);
}

void ScriptForm::Form_Load()
{
    // Texts count from 0 and button keys from 1, so text 0 goes to "debug1" and text 4 to
    // "debug5".
    for (int16_t i = 0; i <= 4; ++i)
        DebugBar->Button(QStringLiteral("debug%1").arg(i + 1))->setText(txGetText(2380, i));
    // Has the same text as the "debug1" button because both answer Continue.
    DebugButt(0)->setCaption(txGetText(2380, 0));
    mnuDebug->setCaption(txGetText(2385, 0));
    // Skips 2 and 4: a caption other than "-" would turn these separators into ordinary items.
    for (int16_t i : { 0, 1, 3, 5 })
        mnuDebug2(i)->setCaption(txGetText(2386, i));
    for (int16_t i = 0; i <= 4; ++i)
        mnuAddVar2(i)->setCaption(txGetText(4820, i));
    mnuDelete->setCaption(txGetText(2360, 0));
    HelpButt->setCaption(txGetText(5, 0));
    mnuHelp->setCaption(txGetText(5, 0));
    mnuHelp2->setCaption(txGetText(5, 1));
    const char* ruleKeys[]
        = { "add_action", "add_variable", "add_rule", "add_goto", "add_comment", "del", "ufprops" };
    // The position in ruleKeys is the number of the text, so the order of the keys matters.
    // "ufline" is left out, which is why there are seven keys for eight buttons.
    for (int16_t i = 0; i < 7; ++i)
        ruleBar->Button(QLatin1String(ruleKeys[i]))->setText(txGetText(1796, i));
    ActionButt->setCaption(txGetText(1796, 0) + QStringLiteral("..."));
    esLab->setCaption(txGetText(1792, 0));
    mnuPEdit->setCaption(txGetText(2274, 0));
    mnuPNew->setCaption(txGetText(2274, 1));
    mnuPDel->setCaption(txGetText(2274, 2));
    mnuPGlob->setCaption(txGetText(2274, 3));
    mnuPStat->setCaption(txGetText(2274, 4));
    SHTreeButt->setCaption(txGetText(2272, 0));
    mnuUFProps->setCaption(txGetText(2201, 0));
    mnuHS->setCaption(txGetText(1784, 3));
    mnuCommentLine->setCaption(txGetText(1784, 4));
    mnuEdit->setCaption(txGetText(1784, 1));
    mnuScript->setCaption(txGetText(1782, 0));
    mnuSave->setCaption(txGetText(1782, 1));
    mnuAdd->setCaption(txGetText(1783, 0));
    for (int16_t i : { 2, 3, 4, 5, 7 })
        mnuAddIf2(i)->setCaption(txGetText(1783, i));
    mnuAdd2(0)->setCaption(txGetText(1790, 0));
    // The numbers of these texts do not follow the menu's order: text 2 belongs to mnuAdd2(1),
    // while text 1 is for mnuAddIf.
    mnuAdd2(1)->setCaption(txGetText(1790, 2));
    mnuAddIf->setCaption(txGetText(1790, 1));
    mnuAddVar->setCaption(txGetText(1790, 3));
    mnuAddGoTo->setCaption(txGetText(1790, 4));
    for (int16_t i = 0; i <= 5; ++i)
        mnuAddGoTo2(i)->setCaption(txGetText(1795, i));
    mnuEditM->setCaption(txGetText(1787, 0));
    // Text 0 of this group is the title of the Edit menu, so the items are shifted by one: cut,
    // item 0, takes text 1 and delete, item 3, takes text 4.
    for (int16_t i = 0; i <= 3; ++i)
        mnuEdit2(i)->setCaption(txGetText(1787, i + 1));
    mnuUFunctions->setCaption(txGetText(2200, 0));
    mnuUFIns->setCaption(txGetText(2200, 1));
    mnuUFNew->setCaption(txGetText(2200, 2));
    mnuUFEdit->setCaption(txGetText(2200, 3));
    mnuUFDelete->setCaption(txGetText(2206, 0));
    mnuScriptHTML->setCaption(txGetText(2625, 0));

    // The strip overlaps TreeFrame and TreeCloseButt, its siblings; at the bottom of the stacking
    // order it cannot cover them.
    TreeStrip->lower();
    tsSetupPlainList(*DebugVarsList, 2);
    // Column 1 holds the variable's name and column 2 its value; DebugVarsList_DblClick reads them
    // by these numbers.
    DebugVarsList->setColumnCaption(DebugVarsList->addColumn(), txGetText(2388, 1));
    DebugVarsList->setColumnCaption(DebugVarsList->addColumn(), txGetText(2388, 2));
    setCourierFont(*DebugVarsList);
    for (QWidget* tree : std::initializer_list<QWidget*> { BrowseTree, ScriptTree, ScriptUFTree })
        suApplyCharset(tree);
    // Paste stays disabled until EditCommand finds lines in the clipboard.
    mnuEdit2(2)->setEnabled(false);
    mnuUFunctions->setVisible(true);
}

// Changes only the font family. The size and the other traits come from the "Normal" style or, if
// that has no font, from the grid's own font. The style is edited as a copy, so it must be written
// back with setStyle to take effect.
void ScriptForm::setCourierFont(grid::Grid& grid)
{
    grid::CellStyle normal = grid.style(QStringLiteral("Normal"));
    QFont font = normal.font.value_or(grid.font());
    font.setFamily(QStringLiteral("Courier"));
    normal.font = font;
    grid.setStyle(QStringLiteral("Normal"), normal);
}

// Computes the left pane first, then gives the lines the remaining width. TreeStrip's width is the
// one place where the pane's width is kept, and it is used even while the strip is hidden, so the
// debugger view has the same width and a reopened pane returns as it was. For a client area of
// 12255 by 7200 with a strip 3780 wide and a Cancel button 375 high, the lines start at 3900 and
// measure 8355 by 5865.
void ScriptForm::LayOut()
{
    const QSize client = clientSize();
    const double W = twipsOf(client.width());
    const double H = twipsOf(client.height());
    const double cancelHeight = CancelButt->Height();

    ruleBar->Move(0, 0, W, barHeight);
    DebugBar->Move(0, 0, W, barHeight);
    TreeFrame->setVisible(ShowScriptTree);
    TreeStrip->setVisible(ShowScriptTree);
    TreeCloseButt->setVisible(ShowScriptTree);

    const double stripWidth = TreeStrip->Width();
    // Leaves room for the Cancel button with a gap above and below it: 7200 - 720 - 375 - 240 =
    // 5865. The lower limit of 0 covers windows too small for that.
    const double stripHeight = std::max(0.0, H - TreeStrip->Top() - cancelHeight - gap * 2);
    // The strip is a bar of tabs: it keeps the height of its tabs, and the pane below it is
    // measured from the height it would have as a tabbed frame.
    TreeStrip->Move(TreeStrip->Left(), TreeStrip->Top(), stripWidth, ui::twipsFromPixels(TreeStrip->sizeHint().height()));
    // TreeFrame starts at 1080, which is 360 below the strip's top. With 450 taken off the height
    // it ends 90 above the pane's lower edge.
    TreeFrame->Move(TreeFrame->Left(), TreeFrame->Top(), std::max(0.0, stripWidth - 100),
        std::max(0.0, stripHeight - 450));
    // Hidden trees are sized as well, so switching tabs needs no new layout.
    for (ui::TreeView* tree : { ScriptTree, ScriptUFTree, BrowseTree })
        tree->Move(0, tree->Top(), std::max(0.0, TreeFrame->Width() - 100), TreeFrame->Height());
    TreeCloseButt->Move(stripWidth - TreeCloseButt->Width(), TreeCloseButt->Top());
    DebugVarsFrame->Move(
        DebugVarsFrame->Left(), DebugVarsFrame->Top(), std::max(0.0, stripWidth - 20), stripHeight);
    // The list's position is in pixels and the frame's size in twips; it is converted before the
    // two are subtracted.
    const double listTop = twipsOf(DebugVarsList->y());
    DebugVarsList->setGeometry(DebugVarsList->x(), DebugVarsList->y(),
        std::max(0, ui::pixelsFromTwips(DebugVarsFrame->Width() - 120)),
        std::max(0, ui::pixelsFromTwips(DebugVarsFrame->Height() - listTop)));
    // Variable names such as "[$sys:result]" need about half the list.
    if (DebugVarsList->columnCount() == 2)
        DebugVarsList->setColumnWidth(1, int(std::max(0.0, DebugVarsFrame->Width() - 120) / 2));
    // isVisibleTo is true for a frame that is not hidden itself even when the window is not on
    // screen yet; isVisible would be false then.
    if (DebugVarsFrame->isVisibleTo(this))
        SetSeparator(*DebugVarsFrame, txGetText(2388, 0), false, false, false, QStringLiteral("arsel"), 0);

    double left = 0;
    // With neither the tree pane nor the debugger view, left stays 0 and the lines take the full
    // width.
    if (ShowScriptTree || IsDebugView) {
        left = TreeStrip->Left() + stripWidth + gap;
        const QScreen* screen = QGuiApplication::primaryScreen();
        // The splitter is made as tall as the primary screen instead of following the window;
        // without a screen the client height is used.
        const double screenHeight = screen ? twipsOf(screen->geometry().height()) : H;
        VSepPic->Move(left - gap, 0, gap, screenHeight);
        VSepPic->show();
        VSepPic->raise();
        // The splitter reaches up beside the tool bars; they stay in front of it.
        ruleBar->raise();
        DebugBar->raise();
    } else {
        VSepPic->hide();
    }
    const double gridTop = paneTop;
    const double gridWidth = std::max(0.0, W - left);
    const double gridHeight = std::max(0.0, H - gridTop - cancelHeight - gap * 2);
    placeWidget(sLineList, left, gridTop, gridWidth, gridHeight);
    // Centres the panel over the lines: in the example size 3900 + (8355 - 3975) / 2 = 6090 from
    // the left and 720 + (5865 - 1215) / 2 = 3045 from the top.
    EmptyScriptPic->Move(left + (gridWidth - EmptyScriptPic->Width()) / 2,
        gridTop + (gridHeight - EmptyScriptPic->Height()) / 2);
    EmptyScriptPic->raise();
    // Both panels get the same corner at the lower right, one gap in from the edge. At 7200 high
    // their top is 720 + 5865 + 120 = 6705, and with a height of 495 they reach the bottom
    // exactly.
    for (ui::PictureBox* panel : { StandartPanelPic, DebugPanelPic })
        panel->Move(W - panel->Width() - gap, gridTop + gridHeight + gap);
    // SHTreeButt lies on the form but CancelButt on the panel, so the panel's top is added to
    // bring both buttons level.
    SHTreeButt->Move(SHTreeButt->Left(), StandartPanelPic->Top() + CancelButt->Top());
    DebugRecordLab->Move(gap, DebugPanelPic->Top() + 60, std::max(0.0, DebugPanelPic->Left() - gap * 2),
        scriptFormButtonHeight);
}

void ScriptForm::VSepPic_MouseDown(int16_t, int16_t, double X, double)
{
    // X is measured within the splitter, so this is the point at which it was gripped.
    SplitStartX = X;
    IsSplitting = true;
}

// Adds to the pane only the distance from the grip point. LayOut then moves the splitter along,
// which brings X back to SplitStartX, so the steps do not add up twice: gripped at 40 and moved to
// 100, a pane of 3780 becomes 3840, and the splitter follows by 60.
void ScriptForm::VSepPic_MouseMove(int16_t, int16_t, double X, double)
{
    if (!IsSplitting)
        return;
    // std::clamp requires that the upper limit is not below the lower one. In a window 3000 wide
    // the margin would leave 2000, so the limit is raised to 2700.
    const double widest = std::max(minPaneWidth, Width() - paneRightMargin);
    const double width
        = std::max(0.0, std::clamp(TreeStrip->Width() + X - SplitStartX, minPaneWidth, widest));
    // The width must be set before LayOut, which reads it from the strip. The height is left out
    // because LayOut sets it anyway.
    TreeStrip->Move(TreeStrip->Left(), TreeStrip->Top(), width);
    LayOut();
}

void ScriptForm::VSepPic_MouseUp(int16_t, int16_t, double, double)
{
    // Without this, later moves over the splitter would go on resizing the pane. The final width
    // needs no storing, as TreeStrip already has it.
    IsSplitting = false;
}

void ScriptForm::SHTreeButt_Click()
{
    // The flag is switched first because LayOut reads it to show or hide the pane. The new state
    // is then stored as text in gDbHead.Params.
    ShowScriptTree = !ShowScriptTree;
    TreeStrip_Click();
    LayOut();
    ParSet(gDbHead.Params, treeShownSetting, winBoolToText(ShowScriptTree));
}

void ScriptForm::HelpButt_Click()
{
    suShowHelp(QStringLiteral("scripts.htm"));
}

ScriptForm& scriptForm()
{
    // QPointer turns null when the window is destroyed, so the next call builds a new one. Callers
    // should ask again rather than keep the reference beyond the window's life.
    static QPointer<ScriptForm> window;
    if (!window) {
        window = new ScriptForm;
        // Post routines run while the application object is being destroyed, so the window is
        // deleted there and not with the static objects, when no application exists for a widget.
        // If the window is already gone, the pointer is null and the delete does nothing.
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

} // namespace korva
