// The main window: the parts the shell's services reach (progress panel, status bar, the panes
// and menus that a long operation disables) and closing the program.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"

#include <array>
#include <memory>

class QAction;
class QMenu;
class QProgressBar;
class QTreeWidgetItem;

namespace korva {

namespace ui {
class Label;
class TreeView;
} // namespace ui

class MainForm final : public ui::Form {
    Q_OBJECT
public:
    // The main window once loaded (hidden until start-up shows it), nullptr before.
    static MainForm* loaded();
    static MainForm& load();

    ui::TreeView* MainList{};
    ui::PictureBox* MainPic{};
    ui::PictureBox* RootsPic{}; // the sub-folder pane, shown for a record folder without records
    ui::PictureBox* MainStatus{};
    ui::PictureBox* PleaseWaitPic{};
    QProgressBar* PleaseWaitBar{};
    ui::Label* PleaseWaitText{};

    QMenu* mnuFile{};
    QMenu* mnuMod{};
    QMenu* mnuAdd{};
    QMenu* mnuRecord{};
    QMenu* mnuFolder{};
    QMenu* mnuREp{};
    QMenu* mnuMyMenu{};
    // Items of the Reports menu by number; 2 prints the records of the shown result.
    std::array<QAction*, 5> mnuRepM{};

    // User-button bars: the visible bar ubPic(bar) and its hidden sheet ubBackPic(bar) with
    // every button in three looks (rows normal, hot, pressed), for bars 0 to 2; the drop-down
    // menu of their buttons.
    ui::ControlArray<ui::PictureBox> ubPic{this, QStringLiteral("ubPic")};
    ui::ControlArray<ui::PictureBox> ubBackPic{this, QStringLiteral("ubBackPic")};
    ui::Menu* ubDropDown{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> ubMenuItem;
    void createUserButtonBars();
    void ubPic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void ubPic_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void ubPic_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void ubPic_KeyPress(int16_t Index, int& KeyAscii);
    void ubMenuItem_Click(int16_t Index);

    // Closes the program through the window's unload.
    void CloseSoftware();

private:
    explicit MainForm(QWidget* parent = nullptr);
    // A folder node opened for the first time gets its sub-folders' nodes.
    void MainList_Expand(QTreeWidgetItem* Node);
};

} // namespace korva
