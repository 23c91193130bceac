// The main window: its menus, timers and panes as named members. The logic lives in functions of
// its own files; the window only holds the controls and dispatches their events.
#pragma once

#include "mainwindow/SplitDrag.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QPointer>

#include <memory>

class QCalendarWidget;
class QMimeData;
class QProgressBar;
class QPoint;
class QTreeWidgetItem;
class QWebEngineView;

namespace korva {

class FormHost;

namespace calendar {
struct CalendarEvent;
class CalendarView;
} // namespace calendar

namespace grid {
class Grid;
}

namespace ui {
class ScrollBar;
class Timer;
class TreeView;
} // namespace ui

class MainForm final : public ui::Form {
    Q_OBJECT
public:
    // The main window once loaded (hidden until start-up shows it), nullptr before.
    static MainForm* loaded();
    static MainForm& load();

    // File menu.
    ui::Menu* mnuFile{new ui::Menu(this)};
    // 0 new, 1 open, 2 connect, 3 close, 4 share, 5 separator, 6 save as.
    ui::ControlArray<ui::Menu> mnuFile2{mnuFile, QStringLiteral("mnuFile2")};
    // 0 the Import submenu, 1 the Export submenu.
    ui::ControlArray<ui::Menu> mnuImEx{mnuFile, QStringLiteral("mnuImEx")};
    // Import: 0 synchronise, 1 outside database, 2 separator, 3..6 through a parser of source type 1..4,
    // 7 separator, 8 a first-version database file.
    ui::ControlArray<ui::Menu> mnuIm2{mnuImEx(0), QStringLiteral("mnuIm2")};
    // Export: 0 outside database, 1 separator, 2..6 through a text output of kind 0..4.
    ui::ControlArray<ui::Menu> mnuEx2{loadedMember(mnuImEx, 1), QStringLiteral("mnuEx2")};
    ui::Menu* mnuPrint{new ui::Menu(mnuFile)};
    ui::Menu* mnuUpdate{new ui::Menu(mnuFile)};
    // 0 database properties or change my password, 1 security and backup, 2 the database log.
    ui::ControlArray<ui::Menu> mnuDBOpt{mnuFile, QStringLiteral("mnuDBOpt")};
    ui::Menu* mnuLine1{new ui::Menu(mnuFile)};
    ui::ControlArray<ui::Menu> mnuRecent{mnuFile, QStringLiteral("mnuRecent")}; // 0..3
    ui::Menu* mnuLine2{new ui::Menu(mnuFile)};
    // 0 switch user, 1 close the database, 2 separator, 3 quit.
    ui::ControlArray<ui::Menu> mnuQuit{mnuFile, QStringLiteral("mnuQuit")};

    // Modify menu: 0 form designer, 1 toolbar, 2 scripts, 3 separator, 4 print areas,
    // 5 text-output submenu, 6 parser submenu, 7 timers, 8 separator, 9..11 project items.
    ui::Menu* mnuMod{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuDesigner{mnuMod, QStringLiteral("mnuDesigner")};
    ui::ControlArray<ui::Menu> mnuDesigner2{loadedMember(mnuDesigner, 5), QStringLiteral("mnuDesigner2")}; // 0..4
    ui::ControlArray<ui::Menu> mnuDesigner3{loadedMember(mnuDesigner, 6), QStringLiteral("mnuDesigner3")}; // 0..4

    // Add menu: 0 add a folder, 1 the special-folder submenu (0 HTML page, 1 chart, 2 calendar, 3 query).
    ui::Menu* mnuAdd{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuAddFolder{mnuAdd, QStringLiteral("mnuAddFolder")};
    ui::ControlArray<ui::Menu> mnuSpecFolder{loadedMember(mnuAddFolder, 1), QStringLiteral("mnuSpecFolder")};

    // Record menu.
    ui::Menu* mnuRecord{new ui::Menu(this)};
    ui::Menu* mnuMainField{new ui::Menu(mnuRecord)};
    ui::ControlArray<ui::Menu> mnuMainField2{mnuMainField, QStringLiteral("mnuMainField2")};
    ui::Menu* mnuAddFiles{new ui::Menu(mnuRecord)};
    ui::Menu* mnuAtts{new ui::Menu(mnuRecord)};
    ui::ControlArray<ui::Menu> mnuAtt2{mnuAtts, QStringLiteral("mnuAtt2")};
    ui::Menu* mnuAttMan{new ui::Menu(mnuRecord)};
    ui::Menu* mnuAddLink{new ui::Menu(mnuRecord)};
    ui::Menu* mnuRecLinks{new ui::Menu(mnuRecord)};
    ui::ControlArray<ui::Menu> mnuRecLinks2{mnuRecLinks, QStringLiteral("mnuRecLinks2")};
    ui::Menu* mnuRecLinkDel{new ui::Menu(mnuRecord)};
    ui::ControlArray<ui::Menu> mnuRecOp{mnuRecord, QStringLiteral("mnuRecOp")}; // 0..6, 6 access levels

    // Folder menu.
    ui::Menu* mnuFolder{new ui::Menu(this)};
    ui::Menu* mnuListView1{new ui::Menu(mnuFolder)};
    ui::ControlArray<ui::Menu> mnuLV_TS{mnuListView1, QStringLiteral("mnuLV_TS")}; // the table styles
    // 0 separator, 1 manage styles, 2 separator, 3 columns, 4 appearance.
    ui::ControlArray<ui::Menu> mnuTS_Conf{mnuListView1, QStringLiteral("mnuTS_Conf")};
    ui::Menu* mnuFolderLayout{new ui::Menu(mnuFolder)};
    // 0..2 list and form split three ways, 3 separator, 4 list only, 5 form only.
    ui::ControlArray<ui::Menu> mnuFolderLayout2{mnuFolderLayout, QStringLiteral("mnuFolderLayout2")};
    ui::Menu* mnuSort{new ui::Menu(mnuFolder)};
    ui::Menu* mnuFind{new ui::Menu(mnuFolder)};
    // 0 separator, 1 the sub-folder sort submenu (0 A to Z, 1 Z to A).
    ui::ControlArray<ui::Menu> mnuSubRoot{mnuFolder, QStringLiteral("mnuSubRoot")};
    ui::ControlArray<ui::Menu> mnuSubRootSort{loadedMember(mnuSubRoot, 1), QStringLiteral("mnuSubRootSort")};
    // 0 separator, 1 rename, 2 access, 3 folder kind, 4 properties, 5 separator, 6 clone, 7 delete,
    // 8 empty the recycle bin.
    ui::ControlArray<ui::Menu> mnuRootAct{mnuFolder, QStringLiteral("mnuRootAct")};

    // Reports menu: saved queries, then 0 separator, 1 result window, 2 print the records of the
    // shown result, 3 separator, 4 manage saved queries.
    ui::Menu* mnuREp{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuRep2{mnuREp, QStringLiteral("mnuRep2")};
    ui::ControlArray<ui::Menu> mnuRepM{mnuREp, QStringLiteral("mnuRepM")};

    // View menu: 0 folder tree, 1 record list, 2 query results, 3 status bar, 4 toolbar,
    // 5 separator, 6 swap views; then the Language and Charset lists and 0 separator, 1 advanced.
    ui::Menu* mnuView{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuView2{mnuView, QStringLiteral("mnuView2")};
    ui::Menu* mnuLang{new ui::Menu(mnuView)};
    ui::ControlArray<ui::Menu> mnuLang2{mnuLang, QStringLiteral("mnuLang2")};
    ui::Menu* mnuCharSet{new ui::Menu(mnuView)};
    ui::ControlArray<ui::Menu> mnuCharSet2{mnuCharSet, QStringLiteral("mnuCharSet2")};
    ui::ControlArray<ui::Menu> mnuViewAdv{mnuView, QStringLiteral("mnuViewAdv")};

    // The three user menus of the open database.
    ui::Menu* mnuMyMenu{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuMyMenu2{mnuMyMenu, QStringLiteral("mnuMyMenu2")};
    ui::Menu* mnuMyMenu3{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuMyMenu4{mnuMyMenu3, QStringLiteral("mnuMyMenu4")};
    ui::Menu* mnuMyMenu5{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuMyMenu6{mnuMyMenu5, QStringLiteral("mnuMyMenu6")};

    // Help menu: 0 help, 1 start page, 2 about (hidden), 3 separator, 4 home page, 5 feedback,
    // 6 separator, 7 separator (hidden), 8 about.
    ui::Menu* mnuHelp{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuHelp2{mnuHelp, QStringLiteral("mnuHelp2")};

    // Pop-up menus, never on the menu bar. Element pop-up: mnuCombo 0..11 and the move submenu.
    ui::Menu* mnuElPopup{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuCombo{mnuElPopup, QStringLiteral("mnuCombo")};
    ui::Menu* mnuMrMove{new ui::Menu(mnuElPopup)};
    ui::ControlArray<ui::Menu> mnuMrMove2{mnuMrMove, QStringLiteral("mnuMrMove2")};
    // Picture pop-up.
    ui::Menu* mnPic{new ui::Menu(this)};
    ui::Menu* mnuPicChange{new ui::Menu(mnPic)};
    ui::Menu* mnuPicFullsize{new ui::Menu(mnPic)};
    ui::Menu* mnuPicEdit{new ui::Menu(mnPic)};
    ui::Menu* mnuPicJPG{new ui::Menu(mnPic)};
    ui::Menu* mnuPicDelete{new ui::Menu(mnPic)};
    ui::Menu* mnuPicScan{new ui::Menu(mnPic)};
    ui::Menu* mnuPicClip{new ui::Menu(mnPic)};
    ui::Menu* mnuPicClipTo{new ui::Menu(mnPic)};

    // Timers, all running from the window's creation; each tick checks its own guards.
    ui::Timer* SecTimer{};              // 1 s
    ui::Timer* pvTimer{};               // 10 ms
    ui::Timer* RootHTMLTimer{};         // 50 ms
    ui::Timer* PopupClickTimer{};       // 10 ms
    ui::Timer* animTimer{};             // 50 ms
    ui::Timer* TimersTimer{};           // 500 ms
    ui::Timer* UpdateTimer{};           // 200 ms
    ui::Timer* netProcessBufferTimer{}; // 1 ms
    ui::Timer* scanTimer{};             // 100 ms

    // Panes. The result grids ReportList and MReportList and the large area's refresh button
    // are the result places' (mainwindow/ResultPanes.h), made inside this window.
    ui::ControlArray<ui::PictureBox> ubBackPic{this, QStringLiteral("ubBackPic")}; // 0..2
    ui::ControlArray<ui::PictureBox> ubPic{this, QStringLiteral("ubPic")};         // 0..2
    ui::TreeView* MainList{};
    QPointer<QWebEngineView> TreeWB; // the folder tree as an HTML page
    ui::PictureBox* ReportPic{};
    ui::ControlArray<ui::Label> DragPic{this, QStringLiteral("DragPic")}; // 0..3
    ui::Label* FormTreePic{};
    ui::PictureBox* RootInfPic{};
    ui::Label* RecNLab{};
    grid::Grid* MainGrid{};
    ui::Button* MainGridNewButt{};
    ui::PictureBox* MReportPic{};
    // The record form area: the canvas, its bottom line, the record bar and the form-page tabs.
    ui::PictureBox* BackPic{child<ui::PictureBox>(this, "BackPic")};
    ui::PictureBox* MainPic{};
    ui::ControlArray<ui::PictureBox> BackLinePic{BackPic, QStringLiteral("BackLinePic"), 1};
    ui::PictureBox* RecordBarPic{};
    ui::Label* RecInfoLab{};
    ui::Label* RecRefreshLab{};
    ui::PictureBox* RecLinkPic{};
    ui::PictureBox* FormsSwitch{};
    ui::ScrollBar* HScroll1{};
    ui::ScrollBar* VScroll1{}; // the canvas's vertical bar; the wheel over BackPic moves it
    // Folder views without records: messages, chart, calendar, HTML.
    ui::PictureBox* RootsPic{child<ui::PictureBox>(this, "RootsPic")};
    QPointer<QWebEngineView> RootWB; // the page of an HTML folder
    ui::PictureBox* RootChartPic{child<ui::PictureBox>(RootsPic, "RootChartPic")};
    ui::ControlArray<ui::Label> RootChartLab{RootChartPic, QStringLiteral("RootChartLab")}; // 0..2
    ui::ControlArray<ui::ComboBox> RootChartCombo{RootChartPic, QStringLiteral("RootChartCombo")};
    ui::ControlArray<ui::Button> RootChartButt{RootChartPic, QStringLiteral("RootChartButt")};
    calendar::CalendarView* xCal{};
    QCalendarWidget* xDates{};
    ui::PictureBox* NotifyPic{};
    ui::PictureBox* ccErrPic{child<ui::PictureBox>(this, "ccErrPic")};
    ui::ControlArray<ui::Button> ccErrButt{ccErrPic, QStringLiteral("ccErrButt")}; // 0..1
    ui::PictureBox* scanPic{};
    ui::PictureBox* RTBox{};
    // Rich-text toolbar: the panel's controls, its font list and its first layout.
    void createRichTextToolbar();
    ui::PictureBox* QPic{}; // hidden: what a drag off the window's surface carries
    ui::PictureBox* MainStatus{child<ui::PictureBox>(this, "MainStatus")};
    // 0 network mode, 1 user group, 2 notification count.
    ui::ControlArray<ui::Label> StatusLab{MainStatus, QStringLiteral("StatusLab")};
    ui::PictureBox* PleaseWaitPic{};
    QProgressBar* PleaseWaitBar{};
    ui::Label* PleaseWaitText{};

    // User-button bars: beside the panes' ubPic and ubBackPic, the drop-down menu of their
    // buttons; the bars' events.
    ui::Menu* ubDropDown{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> ubMenuItem;
    void createUserButtonBars();
    void ubPic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void ubPic_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void ubPic_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void ubPic_KeyPress(int16_t Index, int& KeyAscii);
    void ubMenuItem_Click(int16_t Index);

    // Requests that other parts of the program leave for the window's timers; each is emptied by
    // the tick that serves it, before the request is carried out.
    QString PopupClickTimerAct;   // a pop-up menu action waiting to run
    QString OpenDBFromScriptSS;   // a database a script asked to open (or "server::port")
    QString OpenDBFromScriptSSL;  // its login name
    QString OpenDBFromScriptSSP;  // its password
    int32_t ShowAutoReconnectForm = 0;
    QString CloseMeByScript;      // cleared at load; the main window does not act on it
    QString PendingLinkText;      // a record link chosen in the Record menu
    int16_t RecordOpRequest = 0;  // 1 change the form of the selected records, 2 a user operation
    int16_t MainGridDragStarted = 0;
    int16_t TreeSelectDelay = 0;  // animation ticks left before the selected folder is shown
    // Runs the shutdown, as the close box does; the program ends unless the open database's close
    // is refused.
    void CloseSoftware();
    // Hides the status bar's labels.
    void UpdateStatusLabs();
    // Re-arranges the panes for the window's size, as a resize does.
    void DoFormResize();
    // Remembers the window's geometry for the settings file.
    void SetFormSizeToINI();

    // Developer panel and the seconds tick
    ui::PictureBox* DebugFrame{child<ui::PictureBox>(this, "DebugFrame")};
    ui::Label* DebugDragLab{};
    ui::Button* DebugMinButt{};
    ui::Button* DebugRestoreButt{};
    ui::Button* DebugCloseButt{};
    ui::ControlArray<ui::Label> DebugLab{DebugFrame, QStringLiteral("DebugLab")};
    ui::ControlArray<ui::CheckBox> DebugCheck{DebugFrame, QStringLiteral("DebugCheck")};
    ui::ControlArray<ui::Button> DebugButt{DebugFrame, QStringLiteral("DebugButt")};
    ui::Button* Command1{};
    // Shows the current record's, folder's and form's ids and keep flags in the panel.
    void fillDeveloperPanel();
    // Writes the records of a database file, opened with its login, into a text file.
    void RestoreDBToText();

private:
    void createDeveloperPanel();
    void installSecondsTick();
    void SecTimer_Timer();
    void installTimersTick();
    void TimersTimer_Timer();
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
    // The drag source of the window's bare surface (QPic is the drag's source).
    void installSurfaceDrag();
    void Form_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    // End of the developer panel and the seconds tick

public:
    // Work mode: the notification panel, formula-error bar, review strip and print separator
    ui::Menu* mnuLine3{}; // separator under the print item
    ui::TextBox* NotifyText{};
    // 0 the notification's link, 1 hide all, 2 hide, 3 show next; in NotifyPic once created.
    ui::ControlArray<ui::Label> NotifyLab{this, QStringLiteral("NotifyLab")};
    // A script run as a manual test waits here for the tester's verdict (Tag "0" OK, "1" not OK).
    ui::PictureBox* ReviewPausePic{};
    ui::Label* ReviewPauseLab{};
    ui::ControlArray<ui::Button> ReviewPauseButt{this, QStringLiteral("ReviewPauseButt")}; // 0..1
    int32_t ReviewPauseGrabX = 0; // twips, where the strip was grabbed
    int32_t ReviewPauseGrabY = 0;

private:
    void createWorkModeControls();
    void NotifyLab_Click(int16_t Index);
    void StatusLab_Click(int16_t Index);
    void ccErrButt_Click(int16_t Index);
    void ReviewPauseButt_Click(int16_t Index);
    void ReviewPausePic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void ReviewPausePic_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    // End of the work mode's controls

public:
    // Panes, view switches and record navigation
    // Sets the View menu's marks from the view switches.
    void SetViewMenu();
    // Shows the current record again, keeping the grid row and the folder.
    void UpdateFormRecord();
    // Moves to the record: 0 first, 1 previous, 2 next, 3 last.
    void frNavRecords(int16_t direction);
    ~MainForm() override;

private:
    explicit MainForm(QWidget* parent = nullptr);
    // The array's member at the index, loaded when it is not yet.
    static ui::Menu* loadedMember(ui::ControlArray<ui::Menu>& array, int16_t index);
    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        T* widget = new T(parent);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    void createMenus();
    void createTimers();
    void createPanes();
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void animTimer_Tick();
    void mnuQuit_Click(int16_t Index);
    int32_t m_resizeCount = 0;
    bool m_shutDown = false; // the shutdown ran: a later close only hides the window

    // The Reports menu's own items.
    void mnuRepM_Click(int16_t Index);
    // Menu commands: the File, Modify, Reports, Find, Language, Charset, user and Help menus.
    void installMenuCommands();
    void mnuFile2_Click(int16_t Index);
    void mnuIm2_Click(int16_t Index);
    void mnuEx2_Click(int16_t Index);
    void mnuUpdate_Click();
    void mnuDBOpt_Click(int16_t Index);
    void mnuRecent_Click(int16_t Index);
    void mnuMyMenu2_Click(int16_t Index);
    void mnuMyMenu4_Click(int16_t Index);
    void mnuMyMenu6_Click(int16_t Index);
    void mnuDesigner_Click(int16_t Index);
    void mnuDesigner2_Click(int16_t Index);
    void mnuDesigner3_Click(int16_t Index);
    void mnuRep2_Click(int16_t Index);
    void mnuFind_Click();
    void mnuLang_Click();
    void mnuLang2_Click(int16_t Index);
    void mnuCharSet2_Click(int16_t Index);
    void mnuHelp2_Click(int16_t Index);
    // A folder node opened for the first time gets its sub-folders' nodes.
    void MainList_Expand(QTreeWidgetItem* Node);
    // A click selects the node at once; its folder is shown a few ticks later, so that quick
    // moves through the tree do not open every folder on the way.
    void MainList_NodeClick(QTreeWidgetItem* Node);

    // Panes, view switches and record navigation
    void installPaneHandlers();
    void mnuView2_Click(int16_t Index);
    void DragPic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void DragPic_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void DragPic_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void FormTreePic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void FormTreePic_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void FormTreePic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void BackPic_Click();
    void FormsSwitch_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void FormsSwitch_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void HScroll1_Change();
    void RecRefreshLab_Click();
    SplitDragState m_splitDrag;
    bool TreeGripDragging = false;
    double m_gripPressX = 0;
    double m_gripStartWidth = 0;

    // View settings: the Advanced item of the View menu
    void installViewSettingsMenu();
    void mnuViewAdv_Click(int16_t Index);

    // Request timers: the script request timer and the deferred pop-up menu actions
public:
    int32_t RecordUserOpItem = 0; // the record user operation that RecordOpRequest 2 runs
private:
    void installRequestTimers();
    void pvTimer_Timer();
    void PopupClickTimer_Timer();

public:
    // Folder commands, form menus and record user operations
    // The Add menu's record items, one per listed form, after the separator that follows the
    // folder items.
    ui::Menu* mnuLine4273{new ui::Menu(mnuAdd)};
    ui::ControlArray<ui::Menu> mnuAddRec2{mnuAdd, QStringLiteral("mnuAddRec2")};
    // The record's user operations, at the top of the Record menu.
    ui::ControlArray<ui::Menu> mnuRecUserOp{mnuRecord, QStringLiteral("mnuRecUserOp")};
    // The Folder menu's Add submenu and its separator, at the top of the menu and hidden except while
    // the menu pops up over the folder tree: 0 a folder inside the shown folder, 1 separator, from
    // 2 the Add menu's record items.
    ui::Menu* mnuFolderAdd{new ui::Menu(mnuFolder)};
    ui::ControlArray<ui::Menu> mnuFolderAdd2{mnuFolderAdd, QStringLiteral("mnuFolderAdd2")};
    ui::Menu* mnuFolderAddLine{new ui::Menu(mnuFolder)};
private:
    void installFolderCommands();
    void mnuAddFolder_Click(int16_t Index);
    void mnuSpecFolder_Click(int16_t Index);
    void mnuRootAct_Click(int16_t Index);
    void mnuSort_Click();
    void mnuSubRootSort_Click(int16_t Index);
    void mnuFolderLayout2_Click(int16_t Index);
    void mnuRecUserOp_Click(int16_t Index);
    void mnuFolderAdd2_Click(int16_t Index);
    void mnuRecord_Click();
    // End of the folder commands, form menus and record user operations

public:
    // Calendar folder view: the handlers of xCal's notifications, which write the user's
    // changes into the records and run the folder's calendar actions
    bool xCalDefViewSet = false; // the shown calendar folder's default view has been applied
    // Creates a record of the calendar's form for the time range selected in xCal.
    void CalendarAddRecord();
    // Runs the action the folder sets for a "double" or "right" click on the event's record.
    void CalendarRunEventAction(const calendar::CalendarEvent& event, const QString& kind);

private:
    void createCalendarHandlers();
    void xCal_EventChanged(const calendar::CalendarEvent& event);
    void xCal_BeforeEdit(int operation, bool& cancel);
    void xCal_DblClick();
    void xCal_MouseButton(int button, int shift, int x, int y);
    // End of the calendar folder view

public:
    // Folder tree interaction
    // The line that shows where a dragged folder would go between two nodes.
    ui::PictureBox* LinePic{};
    int32_t TreePressX = -1000;   // twips; -1000 once the pointer has left the tree
    int32_t TreePressY = -1000;
    int32_t TreeDropFolderId = 0; // the node beside which the insertion line stands
    int16_t TreeDropSide = 0;     // -1 insert after that node, 1 before it
    // Shows the folder of the tree's selected node.
    void OpenSelectedNode();
    // Pops up the Folder menu at the pointer for a user with the right to use it.
    void PopUpMnuFolder();

private:
    void createFolderTreeHandlers();
    void MainList_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void MainList_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void MainList_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void MainList_KeyUp(int16_t& KeyCode, int16_t Shift);
    void MainList_AfterLabelEdit(int16_t& Cancel, const QString& NewString);
    void MainList_DragOverData(const QMimeData* Data, double X, double Y);
    void MainList_DragDropData(const QMimeData* Data, double X, double Y);
    void MainList_DragLeft();
    void showFolderPopup();
    void folderDragOver(double X, double Y);
    void folderDrop();
    // End of the folder tree interaction

    // Chart folder view: the date boxes of the chart's interval
public:
    ui::ControlArray<ui::TextBox> RootChartText{RootChartPic, QStringLiteral("RootChartText")}; // 0..1
    bool RootChartTextAuto = false; // the program fills the date boxes: their changes are not the user's
private:
    void createChartDateBoxes();
    void RootChartCombo_Click(int16_t Index);
    void RootChartText_Change(int16_t Index);
    void RootChartText_DblClick(int16_t Index);
    void RootChartButt_Click(int16_t Index);
    void RootChartPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);

    // HTML views: the action requests of their pages and their right-clicks
    void installHtmlViews();
    void RootHTMLTimer_Timer();
    void RootWB_ContextMenu(const QPoint& point);
    void TreeWB_ContextMenu(const QPoint& point);
    // End of the HTML views

    // Record bar: the record-link strip's image sheet and the mouse on the strip and the bar
public:
    ui::PictureBox* RecBarBkPic{}; // hidden: normal, hot and pressed rows of the strip's buttons
private:
    void createRecordBar();
    void RecLinkPic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void RecLinkPic_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void RecLinkPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void RecInfoLab_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    // End of the record bar

    // Form canvas: the element controls of the form shown on the canvas
public:
    std::unique_ptr<FormHost> Host;
private:
    void createFormHost();
    // End of the form canvas

    // Element events of the canvas, the record and picture pop-up menus, and the window's other
    // small events (information bar, result caption, canvas scroll bar, background timers)
public:
    // Prepares the Record menu for the shown record (forOneRecord) or for the rows selected in the
    // active grid and pops it up at the mouse, unless skipPopup or the user lacks right 9.
    void PopUpRecordMenu(bool forOneRecord, bool skipPopup);
    ui::Menu* mnuLine0285{new ui::Menu(mnuRecord)};  // before the attachment items
    ui::Menu* mnuLine54123{new ui::Menu(mnuRecord)}; // before the link items
    ui::Menu* mnuLine6302{new ui::Menu(mnuRecord)};  // before the record operations
    ui::Menu* mnuLine82074{new ui::Menu(mnPic)};
    ui::Menu* mnuLine244{new ui::Menu(mnPic)};
private:
    void installElementEvents();
    void installCanvasElementEvents();
    void installRecordPopupMenu();
    void installWindowEvents();
    bool m_recordPopupOpen = false; // the Record menu is up as a pop-up: opening it prepares nothing
    void SomeRTF_KeyDown(int16_t Index, int16_t KeyCode, int16_t Shift);
    void SomeLabel_Click(int16_t Index);
    void SomeLabel_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void MainPic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void BackPic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void FormsSwitch_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void mnuRecOp_Click(int16_t Index);
    void mnuAddFiles_Click();
    void mnuAttMan_Click();
    void mnuAtt2_Click(int16_t Index);
    void mnuAddLink_Click();
    void mnuRecLinks2_Click(int16_t Index);
    void mnuRecLinkDel_Click();
    void mnPicItem_Click(const QString& word);
    void RootInfPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void RootInfPic_DblClick();
    void ReportPic_Click();
    void VScroll1_Change();
    void UpdateTimer_Timer();
    void scanTimer_Timer();
    // End of the element events, record and picture menus and other window events

public:
    // Table-style commands and printing the current view
    // Prints what the current folder shows: its records through the print dialog, an HTML page
    // or the calendar through the printing dialog of the system, a chart on the printer.
    void PrintAuto();
    ui::PictureBox* BuffPic{}; // hidden: the chart drawn for the printer
private:
    void createTableStyleCommands();
    void mnuLV_TS_Click(int16_t Index);
    void mnuTS_Conf_Click(int16_t Index);
    void mnuPrint_Click();
    // End of the table-style commands and printing

public:
    // Record grids: the events of MainGrid, ReportList, MReportList and the relation grids, and the
    // query menu of the result lists
    int32_t MainGridPressX = 0; // twips: where the last mouse press on MainGrid was
    int32_t MainGridPressY = 0;
    // A press kept a multi-selection: the release over MainGrid selects the row under the pointer.
    bool MainGridCancelSelChangeWas = false;
    // Refresh, Edit Query..., Edit Appearance...: a click writes the item's index into the Tag.
    ui::Menu* mnuQueryPopupMenu{new ui::Menu(this)};
    ui::ControlArray<ui::Menu> mnuQueryPopupMenu2{mnuQueryPopupMenu, QStringLiteral("mnuQueryPopupMenu2")};
    // Whether a drag of MainGrid's selected rows may start from the pointer (twips over the grid).
    bool MainGridDragAllowed(double X, double Y);
private:
    void createRecordGridHandlers();
    void createResultListHandlers();
    void recordGridGotFocus(grid::Grid* grid);
    void MainGrid_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void MainGrid_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void MainGrid_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void MainGrid_SelChange(bool& Cancel);
    void MainGrid_DblClick();
    void MReportList_DblClick();
    void MainGrid_ColumnResized(int Column);
    void MainGrid_ColumnMoved(int Column);
    void MainGrid_StartDrag(QMimeData& Data, bool& Cancel);
    void MainGrid_DragOver(const QMimeData* Data, double Y, Qt::DropAction& Action);
    void MainGrid_Drop(const QMimeData* Data);
    void RefreshRepButt_Click();
    void scanPic_Click();
    void mnuQueryPopupMenu2_Click(int16_t Index);
    void storeMainGridLayout();
    bool MainGridKeepSelection = false; // the next selection change of MainGrid is refused once
    int16_t ColumnResizeBusy = 0;
    // End of the record grids

public:
    // Record menu results: the element pop-up's new-record item and value-button items, after
    // mnuCombo; the Add menu's record items and every element pop-up item only leave their result.
    ui::ControlArray<ui::Menu> mnuComboN{mnuElPopup, QStringLiteral("mnuComboN")};
    ui::ControlArray<ui::Menu> mnuButt{mnuElPopup, QStringLiteral("mnuButt")};
    // The separators before the attachment items and before the deletion of links.
    ui::Menu* mnuLine34555{new ui::Menu(mnuAtts)};
    ui::Menu* mnuLine345{new ui::Menu(mnuRecLinks)};
private:
    void createRecordMenuResults();
    void mnuComboN_Click(int16_t Index);
    void mnuCombo_Click(int16_t Index);
    void mnuButt_Click(int16_t Index);
    void mnuMrMove2_Click(int16_t Index);
    void mnuAddRec2_Click(int16_t Index);
    // End of the record menu results
};

} // namespace korva
