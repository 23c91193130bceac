// The main window: the parts the shell's services reach (progress panel, status bar, the panes
// and menus that a long operation disables) and closing the program.
#pragma once

#include "platform/ui/Form.h"

#include <array>

class QAction;
class QMenu;
class QProgressBar;
class QTreeWidgetItem;

namespace korva {

namespace ui {
class Label;
class PictureBox;
class TreeView;
} // namespace ui

class MainForm final : public ui::Form {
    Q_OBJECT
public:
    // The main window once loaded (hidden until start-up shows it), nullptr before.
    static MainForm* loaded();
    static MainForm& load();

    ui::PictureBox* ubBackPic{};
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

    // Closes the program through the window's unload.
    void CloseSoftware();

private:
    explicit MainForm(QWidget* parent = nullptr);
    // A folder node opened for the first time gets its sub-folders' nodes.
    void MainList_Expand(QTreeWidgetItem* Node);
};

} // namespace korva
