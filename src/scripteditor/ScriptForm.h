// The script editor window: one script of the action language as a grid of lines, edited line
// by line. One shared instance (gScriptForm) edits script actions, serves as the database's
// script designer and as the debugger's view; each user function opens a window of its own.
// Its parts are in several files: the window and its layout (ScriptForm.cpp), opening and
// saving, the line grid and the editing commands, the trees of the left pane, the debugger and
// the user functions.
#pragma once

#include "actions/ActionLine.h"
#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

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
    int16_t ScriptLineCount = 0;
    ActionLine ScriptAction;
    QString PredefinedVars;
    int32_t UFunctionID = 0;
    int16_t UFunctionIndex = -1;
    VarNameLists VarLists;
    bool IsScriptDesigner = false;
    QString ScriptDesignerIDNow;
    bool IsDebugView = false;
    bool ShowScriptTree = true;

    // --- Window, opening and saving, line grid, editing ---------------------------------------



    // --- Trees of the left pane, debugger, user functions -------------------------------------



private:
    // --- Window, opening and saving, line grid, editing ---------------------------------------



    // --- Trees of the left pane, debugger, user functions -------------------------------------



};

// The shared instance.
ScriptForm& scriptForm();

} // namespace korva
