// The script editor window: one script of the action language as a grid of lines, edited line
// by line. One shared instance (gScriptForm) edits script actions, serves as the database's
// script designer and as the debugger's view; each user function opens a window of its own.
// Its parts are in several files: the window and its layout (ScriptForm.cpp), opening and
// saving, the line grid and the editing commands, the trees of the left pane, the debugger and
// the user functions.
#pragma once

#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "store/ActionLine.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Button;
class ImageList;
class Label;
class Menu;
class PictureBox;
class TabStrip;
class Timer;
class Toolbar;
class TreeView;
} // namespace ui

class ScriptForm final : public ui::Form {
    Q_OBJECT
public:
    explicit ScriptForm(QWidget* parent = nullptr);

    // --- Controls -----------------------------------------------------------------------------
    ui::Toolbar* ruleBar{};
    ui::Toolbar* DebugBar{};
    ui::TabStrip* TreeStrip{};
    ui::PictureBox* TreeFrame{};
    ui::TreeView* BrowseTree{};
    ui::TreeView* ScriptTree{};
    ui::TreeView* ScriptUFTree{};
    ui::Button* TreeCloseButt{};
    ui::PictureBox* DebugVarsFrame{};
    grid::Grid* DebugVarsList{};
    grid::Grid* sLineList{};
    ui::PictureBox* EmptyScriptPic{};
    ui::Label* esLab{};
    ui::Button* ActionButt{};
    ui::PictureBox* StandartPanelPic{};
    ui::Button* HelpButt{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::PictureBox* DebugPanelPic{};
    ui::Label* DebugRecordLab{}; // the debugger view: the record the stopped action runs on
    ui::ControlArray<ui::Button> DebugButt;
    ui::Button* SHTreeButt{};
    ui::Label* VSepPic{};
    ui::Timer* MenuTimer{};
    ui::Timer* mnuPTimer{};
    ui::ImageList* ScriptIm{};

    // --- Menus --------------------------------------------------------------------------------
    ui::Menu* mnuScript{};
    ui::Menu* mnuSave{};
    ui::Menu* mnuScriptHTML{};
    ui::Menu* mnuDelete{};
    ui::Menu* mnuQuit{};
    ui::Menu* mnuDebug{};
    ui::ControlArray<ui::Menu> mnuDebug2;
    ui::Menu* mnuEditM{};
    ui::Menu* mnuEdit{};
    ui::Menu* mnuHS{};
    ui::Menu* mnuCommentLine{};
    ui::ControlArray<ui::Menu> mnuEdit2;
    ui::Menu* mnuAdd{};
    ui::ControlArray<ui::Menu> mnuAdd2;
    ui::Menu* mnuAddVar{};
    ui::ControlArray<ui::Menu> mnuAddVar2;
    ui::Menu* mnuAddIf{};
    ui::ControlArray<ui::Menu> mnuAddIf2;
    ui::Menu* mnuAddGoTo{};
    ui::ControlArray<ui::Menu> mnuAddGoTo2;
    ui::Menu* mnuUFunctions{};
    ui::Menu* mnuUFIns{};
    ui::Menu* mnuUFNew{};
    ui::Menu* mnuUFEdit{};
    ui::Menu* mnuUFProps{};
    ui::Menu* mnuUFDelete{};
    ui::Menu* mnuHelp{};
    ui::Menu* mnuHelp2{};
    ui::Menu* mnuPUpEdit{};
    ui::Menu* mnuPEdit{};
    ui::Menu* mnuPNew{};
    ui::Menu* mnuPGlob{};
    ui::Menu* mnuPStat{};
    ui::Menu* mnuPDel{};

    // --- State shared by every part -----------------------------------------------------------
    std::vector<ScriptLine> ScriptLines;
    int32_t ScriptLineCount = 0;
    ActionLine ScriptAction;
    QString PredefinedVars;
    int32_t UFunctionID = 0;
    int16_t UFunctionIndex = -1;
    VarNameLists VarLists;
    bool IsScriptDesigner = false;
    QString ScriptDesignerIDNow;
    // The designer's script as it was loaded (its action text): closing writes the script back
    // only when it differs, so a script merely looked at is never rewritten.
    QString DesignerScriptAsLoaded;
    bool IsDebugView = false;
    bool ShowScriptTree = true;

    // --- Window, opening and saving, line grid, editing ---------------------------------------
    ui::Menu* mnuLine123{}; // the separator above mnuQuit
    ui::Menu* mnuLineUF{};  // the separator above mnuUFProps

    int16_t PendingAddCode = 0; // a line kind + 1 (if menu), 100 + item (go-to menu); 0 none
    QString PendingCommand;     // "editline" or a command of the tree of variables
    bool MouseOnCell = false;   // the last mouse release over the grid was on a cell
    int32_t LastDebugLine = -1; // the row last highlighted as the debugger's current line
    double SplitStartX = 0;     // twips: where a splitter drag began
    bool IsSplitting = false;

    // Prepares the window for one use: "script_designer", "debug" or the action text to edit.
    void Init(const QString& ActSS, int32_t UFunctionID, const QString& PredifinedVarsSSNew);
    // Writes the script into gEditAction.
    void SaveScript();
    // The action text of the script as the window holds it.
    QString BuiltScriptAction() const;
    // True when the window may close, or (not closing) move on to another script; the designer
    // first writes the shown script back, and a refused write is told.
    bool ScriptClose(bool closing = false);
    // The grid's current line, -1 when the script has no lines.
    int32_t sLineNow() const;
    // Rebuilds VarLists and gScriptEditorVarLists.
    void SetVL3();

    // The line grid: one row per line, rendered from ScriptLines.
    QString RenderLine(int32_t index, bool textOnly);
    void RefillLineGrid(int32_t selectIndex);
    void SelectLine(int32_t index);
    bool ToggleHiddenBlock(bool searchForward);

    // Editing: kinds are ScriptLineKind values; text is the action context or a "ufun" call.
    void AddLine(int16_t kind, const QString& textOrContext, bool noRefresh);
    void DeleteLine(int32_t index, bool noRefresh);
    bool CheckScript();
    // Cut 0, copy 1, paste 2, delete 3; -1 only updates the paste item and the variables.
    void EditCommand(int16_t index);
    // 0 up, 1 down.
    void MoveLine(int16_t direction);
    void CommentLine();
    void EditCurrentLine();
    // The HTML export of the shown lines.
    void ExportHtml();
    // Lays the window's parts out (the window's Resize).
    void LayOut();

    // --- Trees of the left pane, debugger, user functions -------------------------------------
    QString ScriptCaption;       // text of the browse node the designer shows
    QString SelectedVarName;     // text of the variables-tree node selected at the last release
    int16_t DebugCloseRes = 1;   // the answer at the last stop, 1..5
    bool DebugFromDesigner = false;
    bool DebugFromDesignerGo = false;

    // Fills the browse tree with every script place and opens the remembered one.
    void SetBrowseList();
    // Opens the browse tree's selected place after writing the shown script back.
    void OpenBrowsedScript();
    // Rebuilds the variables tree and the user-function tree.
    void SetScriptTree();
    // Brings the variable nodes up to date: new names appended, gone names removed.
    void SetScriptVars();
    void SetVarNode(const QString& groupKey, const QString& prefix, const QString& name);
    // Shows the tree of the tab strip's selected tab.
    void ShowSelectedTree();
    // Carries out a command of the trees' pop-up menu ("new", "edit", "del", "glob", "stat").
    void RunTreeCommand(const QString& command);
    void SetEditorCaption();
    // Stop on Breakpoints: the database setting "script_debug_mode" and the menu's check mark;
    // without a mode, as the setting holds it.
    void SetDebugMode(int16_t mode);
    void SetDebugMode();
    void CloseDebugWnd(int16_t answer);
    // The user-function menu's commands.
    void InsertUserFunctionCall();
    void CreateUserFunction();
    void ModifyUserFunction();
    void EditUserFunctionProps();
    void DeleteOwnUserFunction();
    // Wires the handlers of the trees, the pop-up menu, the Debug and User Functions menus and
    // the debugger's buttons (called once by the constructor).
    void WireTreesAndDebugger();

private:
    // --- Window, opening and saving, line grid, editing ---------------------------------------
    void createControls();
    void createMenus();
    void wireEvents();
    void Form_Load();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void OkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();
    void SHTreeButt_Click();
    void ActionButt_Click();
    void VSepPic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void VSepPic_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void VSepPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void ruleBar_ButtonClick(const QString& Key);
    void MenuTimer_Timer();
    void mnuPTimer_Timer();
    void mnuDelete_Click();
    void mnuEdit2_Click(int16_t Index);
    void mnuAdd2_Click(int16_t Index);
    void mnuAddVar2_Click(int16_t Index);
    void mnuAddIf2_Click(int16_t Index);
    void mnuAddGoTo2_Click(int16_t Index);
    void sLineList_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);
    void sLineList_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void sLineList_DblClick();
    void sLineList_RowActivated(int row);
    void mnuHS_Click();
    void mnuEdit_Click();
    // Menu commands that open a dialog run from the timers once the menu has closed.
    void requestAdd(int16_t code);
    void requestCommand(const QString& command);
    void setupLineGrid();
    // The cells of the grid in the font "Courier" at the grid's size.
    static void setCourierFont(grid::Grid& grid);
    void showDebugStop(bool published);
    void fitNumberColumns();
    void removeLines(int32_t top, int32_t bottom);
    bool selectedLines(int32_t& top, int32_t& bottom) const;

    // --- Trees of the left pane, debugger, user functions -------------------------------------
    void BrowseTree_DblClick();
    void TreeStrip_Click();
    void ScriptTree_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void ScriptUFTree_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void ScriptUFTree_DblClick();
    void mnuPTimer_TreeCommand();
    void mnuDebug2_Click(int16_t Index);
    void DebugBar_ButtonClick(const QString& Key);
    void DebugButt_Click(int16_t Index);
    void DebugVarsList_DblClick();
    void preparePopup(bool forVariables);
    void expandTreeNode(ui::TreeView* tree, const QString& key);
    void fillUserFunctionTree();
    void deleteUserFunctionAt(int32_t index);
    void runDebugged(bool step);
    void toggleBreakpoint();
    ui::ImageList* m_browseImages{};
    static constexpr int16_t rightMouseButton = 2; // the Button of the control events
};

// The shared instance.
ScriptForm& scriptForm();

} // namespace korva
