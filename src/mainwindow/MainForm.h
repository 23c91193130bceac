// The main window: the parts the shell's services reach (progress panel, status bar, the panes
// and menus that a long operation disables) and closing the program.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

#include <array>

class QAction;
class QMenu;
class QProgressBar;
class QTreeWidgetItem;

namespace korva {

namespace ui {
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

    // Developer panel
    ui::PictureBox* DebugFrame{};
    ui::Label* DebugDragLab{};
    ui::Button* DebugMinButt{};
    ui::Button* DebugRestoreButt{};
    ui::Button* DebugCloseButt{};
    ui::ControlArray<ui::Label> DebugLab{this, QStringLiteral("DebugLab")};
    ui::ControlArray<ui::CheckBox> DebugCheck{this, QStringLiteral("DebugCheck")};
    ui::ControlArray<ui::Button> DebugButt{this, QStringLiteral("DebugButt")};
    ui::Button* Command1{};
    // Shows the current record's, folder's and form's ids and keep flags in the panel.
    void fillDeveloperPanel();
    // Writes the records of a database file, opened with its login, into a text file.
    void RestoreDBToText();

private:
    void createDeveloperPanel();
    void DebugCheck_Click(int16_t Index);
    void DebugButt_Click(int16_t Index);
    void Command1_Click();
    void DebugCloseButt_Click();
    void DebugMinButt_Click();
    void DebugRestoreButt_Click();
    void DebugDragLab_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void DebugDragLab_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void saveDatabaseCopy();
    void goToRecord();
    void runDeveloperCommand();
    double m_debugPressX = 0; // twips, on the title strip
    double m_debugPressY = 0;
    // End of the developer panel

private:
    explicit MainForm(QWidget* parent = nullptr);
    // A folder node opened for the first time gets its sub-folders' nodes.
    void MainList_Expand(QTreeWidgetItem* Node);
};

} // namespace korva
