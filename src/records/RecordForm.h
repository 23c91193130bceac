// The record window: one designed form filled from one record, shown modally by its launchers
// to edit a list of stored records (with navigation), a record just added, or a script's input
// record. The record's values live in the open-record pool while it is shown; OK writes them
// through the pool, Cancel drops or undoes them.
#pragma once

#include "forms/RecordMenus.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "store/RecordData.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace korva {

class FormHost;
struct FormWindowState;

namespace ui {
class Button;
class Label;
class Menu;
class PictureBox;
class ScrollBar;
class Timer;
} // namespace ui

// The remembered place and size (twips) of the record windows of each form, 0 to 256; all 0
// until a record window of that form was laid out in this run.
struct RecordWindowRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
inline constexpr int16_t recordWindowFormSlots = 257;
void resetRecordWindowRects();

class RecordForm final : public ui::Form, public RecordMenuHost {
    Q_OBJECT
public:
    enum Mode : int16_t { NewRecord = 1, EditRecords = 2, InputForm = 3 };

    explicit RecordForm(QWidget* parent = nullptr);
    ~RecordForm() override;

    // Mode 2 on the first count ids, showing defaultId first (or the first that can be shown);
    // false when none can be shown (told to the user) or the first is not visible to the user.
    bool InitRecsEdit(const std::vector<int32_t>& RecIDs, int32_t RecN, int32_t DefRecID);
    // Mode 3 on the script input record, with the caption.
    bool InitFormInput(const QString& TitleSS);
    // Mode 1 on a record the store has just made.
    bool InitNewRec(int32_t RecID);
    // Shows the record at RecIndex again: ends the current edit, reloads and refills.
    void UpdateFormRecord();
    // The no-record panel over the window (true) or the form (false).
    void SetNoRecord(bool IsNoRec);
    // Saves (or, with skipRecordSave, releases without commit) and hides, whatever the save said.
    void CloseWindow(bool SkipRecordSave = false);
    // 0 first, 1 previous, 2 next, 3 last; other values do nothing. Beyond the list: a beep.
    void frNavRecords(int16_t index);
    // Asks about unsaved changes and lets the record go; false when it stays held.
    bool RecordEditEnd();
    // The OK road; isOk is handed to the form's confirmation action.
    void CloseOk(const QString& IsOk);
    // Hides the window; a cached window is no longer marked shown.
    void rfClose();
    // Commits pending text edits, checks and releases the record; false when it stays held.
    bool SaveRec(bool SkipRecordSave);

    // The Attachments and Links menus the record's items are built into.
    RecordMenuSet recordMenus() override;

    // The form, part and record shown, kept where the form engine reads them.
    FormWindowState& formState() const;

    QString CloseMeByScript;                  // "ok" or "cancel": a script asked to close
    bool ExecuteOnRecordSelectAction = false; // the on-select action runs at the next activation
    bool FormInited = false;                  // prepared since created or marked stale
    bool IsStatic = false;                    // the cached window of its form
    bool CancelButtPressed = false;           // the last road taken was Cancel
    bool NewRecordCancelled = false;          // mode 1: this window's new record was cancelled

    std::vector<int32_t> RecIDs;
    int32_t RecN = 0;
    int32_t RecIndex = 0;
    int16_t WindowMode = 0;
    RecordData CurRec;  // Id 0 before the first record, -1 after it was let go
    RecordData ShownRec; // the values as shown, to undo changes
    int32_t PendingUserOp = -1;

    // Controls
    ui::PictureBox* BackPic{};
    ui::PictureBox* FormsSwitch{};
    ui::PictureBox* MainPic{};
    ui::ScrollBar* VScroll1{};
    ui::ScrollBar* HScroll1{};
    ui::PictureBox* ButtonsPic{};
    ui::PictureBox* NavPic{};
    ui::ControlArray<ui::Button> NavButt;
    ui::Label* RecLab{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::PictureBox* NoRecPic{};
    ui::Label* NoRecLab{};
    ui::PictureBox* RTBox{};
    ui::Timer* CloseTimer{};
    ui::Timer* CheckDBTimer{};
    std::unique_ptr<FormHost> Host;

    // Menus
    ui::Menu* mnuAtts{};
    ui::Menu* mnuAddFiles{};
    ui::Menu* mnuAttMan{};
    ui::Menu* mnuLine34555{};
    ui::ControlArray<ui::Menu> mnuAtt2;
    ui::Menu* mnuRecLinks{};
    ui::Menu* mnuAddLink{};
    ui::Menu* mnuRecLinkDel{};
    ui::Menu* mnuLine345{};
    ui::ControlArray<ui::Menu> mnuRecLinks2;
    ui::Menu* mnuRecUserOpMenu{};
    ui::ControlArray<ui::Menu> mnuRecUserOp;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void createMenus();
    void installEvents();
    void installMenuEvents();

    void showRecord(int32_t index);
    bool endShownRecord();
    bool showHeldElsewhere();
    void placeForForm(int16_t formIndex);
    void RememberWindowRect();
    void prepareMode(Mode mode, const QString& okCaption, bool cancelShown);
    void showAttachmentAndLinkMenus(bool attachments, bool links);
    void setNavigation();
    void cancelRoad();
    int32_t activeScriptDepth() const;

    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void Form_Unload(int16_t& Cancel);
    void OkButt_Click();
    void CancelButt_Click();
    void NavButt_Click(int16_t Index);
    void CloseTimer_Timer();
    void CheckDBTimer_Timer();
    void MainPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void SomeLabel_Click(int16_t Index);
    void SomeLabel_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void FormsSwitch_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void FormsSwitch_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void Scroll_Change();
    void mnuRecUserOp_Click(int16_t Index);

    int32_t m_scriptDepthAtShow = 0; // scripts running when the window was prepared
    bool m_closing = false;          // inside a road: the frame's close is not asked again
};

} // namespace korva
