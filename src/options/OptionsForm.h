// The settings dialog: one modal window that serves the settings pages of the program, each
// mode a set of tabs over page panels, with OK, Cancel, Apply and Help along the bottom.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace korva {

namespace ui {
class ListBox;
class TabStrip;
class Timer;
} // namespace ui

// Folder properties and colour rules
class ColourRulesPage;
class FolderContentPage;
class FolderGeneralPage;
class FolderScriptsPage;
// User functions
class UserFunctionPage;
class ImageImportPage;
// Program pages
class AdvancedViewPage;
class AreaEditorPage;
class EditorPage;
class ProgramFontsPage;
// File sets and access rights
class AccessPage;
class FileSetPage;
// Record input settings
class InputRecordPage;
// Rule sets
class RuleSetPage;
// Report styles and sheets
class ReportStylePage;
class SheetPage;
// A lost connection to the sharing server
class ReconnectPage;
// Text-output templates and their mail settings
class MailPages;
class TextOutputPropsPage;

class OptionsForm final : public ui::Form {
    Q_OBJECT
public:
    explicit OptionsForm(QWidget* parent = nullptr);

    // Set by the caller before the opening, read after it (each for the modes named).
    int16_t FormatType = 0; // 5: the kind of the field whose format is edited
    QString prnTmpSS; // 3: working copy of the report style's options
    int16_t OptTypeNow = 0; // the mode of the opening
    QString RuleSetNowSS; // 7
    QString InputRecParSS; // 11
    int16_t MainTabSelectedInd = 0; // 1-based tab to open on; 0 or less the first; reset by Init
    QString AccessParSS; // 16
    QString AccessPParSS; // 16
    QString AccessAddSS; // 16
    bool RSAutoSet = false; // 3
    QString crParSS; // 18
    QString crID; // 18
    int16_t CRFormI = 0; // 18
    bool CROnlyOneColor = false; // 18
    bool SetFocusOnCalendarTab = false; // 4

    // The activation box: its Tag holds the mode, and a new text runs Init.
    ui::TextBox* actText {};
    ui::TabStrip* MainTab {};
    ui::Button* OkButt {};
    ui::Button* CancelButt {}; // its Tag is the result: "1" cancelled, "" confirmed
    ui::Button* ApplyButt {};
    ui::Button* HelpButt {};
    ui::Timer* ReconnectTimer {}; // its Tag holds the reconnection countdown; "" stops it

    // The page panels, each shown while the tab of its key is selected.
    ui::PictureBox* SheetPropFrame {};
    ui::PictureBox* AdvViewFrame {};
    ui::PictureBox* FontsFrame {};
    ui::PictureBox* feFrame {};
    ui::PictureBox* arFrame {};
    ui::PictureBox* RootFrame1 {};
    ui::PictureBox* AccessFrame {};
    ui::PictureBox* AccessAddFrame {};
    ui::ControlArray<ui::PictureBox> RootFrame3 { this, QStringLiteral("RootFrame3") };
    ui::PictureBox* RSFrame1 {};
    ui::PictureBox* RSFrame2 {};
    ui::PictureBox* RSFrame3 {};
    ui::PictureBox* ImageFieldFrame {};
    ui::PictureBox* UFFrame {};
    ui::PictureBox* toPropFrame {};
    ui::PictureBox* toMailFrame {};
    ui::PictureBox* toMailAdvFrame {};
    ui::ControlArray<ui::PictureBox> RecInputFrame { this, QStringLiteral("RecInputFrame") };
    ui::PictureBox* VAFrame {};
    ui::PictureBox* FilesFrame {};
    ui::PictureBox* FormatFrame {}; // its Tag holds the format edited in mode 5, in and out
    ui::ControlArray<ui::PictureBox> UpdateFrame { this, QStringLiteral("UpdateFrame") };
    // The panels shown by mode rather than by tab: the rule set (7) and the colour rules (18)
    // over the tab strip, the reconnection (19) over the whole window.
    ui::PictureBox* RuleSetFrame {};
    ui::PictureBox* ColRuleFrame {};
    ui::PictureBox* ReconnectFrame {};

    // The value-format page.
    ui::ListBox* FormatExList {};
    ui::TextBox* FormatText {};
    ui::TextBox* FTestText {};
    ui::TextBox* FormatSampleText {};
    ui::ControlArray<ui::Label> FormatLab { this, QStringLiteral("FormatLab") };
    ui::ControlArray<ui::PictureBox> FormatPic { this, QStringLiteral("FormatPic") };

    // The folder-tree HTML page of the view settings.
    ui::CheckBox* VACheck {};
    ui::Button* VAButt {};
    ui::TextBox* VAText {};

    // Calendar view pages of a calendar folder's properties ("rootp3a" to "rootp3d"). Their
    // labels are RootLab 5, 7 and 9 to 20; the folder's own pages hold theirs (0 to 4 and 6) in
    // arrays of their own.
    ui::ControlArray<ui::Label> RootLab { this, QStringLiteral("RootLab"), 5 };
    ui::ControlArray<ui::Button> CalButt { this, QStringLiteral("CalButt") };
    ui::ControlArray<ui::ComboBox> CalCombo { this, QStringLiteral("CalCombo") };
    ui::ControlArray<ui::CheckBox> CalCheck { this, QStringLiteral("CalCheck") };
    ui::ControlArray<ui::TextBox> CalTF { this, QStringLiteral("CalTF") };
    // Sets the calendar pages up from the current folder (content type 3), as the calendar step
    // of the folder properties' set-up.
    void setupCalendarPages();
    // Writes the calendar keys into the current folder, as the calendar step of the folder
    // properties' Apply; false when no record type is chosen, and that Apply then ends without
    // saving.
    bool applyCalendarPages();
    void CalSourceChanged();
    void CalShowCreateFolder();

    // Update package pages ("update0", "update1").
    ui::ControlArray<ui::Label> UpdLab { this, QStringLiteral("UpdLab") };
    ui::ControlArray<ui::CheckBox> UpdCheck { this, QStringLiteral("UpdCheck") };
    ui::ControlArray<ui::TextBox> UpdText { this, QStringLiteral("UpdText") };
    ui::TextBox* UpdContentText {};
    // The update's title and version rules as the pages hold them, a parameter string with the
    // keys the update file carries.
    QString updatePackageSettings() const;

    // Folder properties (mode 4): the general page "rootp", the content page "rootp3" and the
    // scripts page "rootp4"; the colour rules (mode 18).
    FolderGeneralPage* folderGeneral {};
    FolderContentPage* folderContent {};
    FolderScriptsPage* folderScripts {};
    ColourRulesPage* colourRules {};
    // User functions (mode 13).
    UserFunctionPage* userFunction {};
    // Image import settings of an image element (mode 6).
    ImageImportPage* imageImport {};
    // Program pages: the form designer's "editor" (mode 1), the report-area editor's
    // "areaeditor" (mode 2), and the program fonts "fonts" and the database's advanced view
    // settings "advv" (mode 14, with the folder-tree page "va").
    EditorPage* programEditor {};
    AreaEditorPage* areaEditor {};
    ProgramFontsPage* programFonts {};
    AdvancedViewPage* advancedView {};
    // File sets (mode 12) and access rights (mode 16).
    FileSetPage* fileSet {};
    AccessPage* accessRights {};
    // Record input settings (mode 11).
    InputRecordPage* inputRecord {};
    // Rule sets (mode 7).
    RuleSetPage* ruleSet {};
    // Report style options (mode 3).
    ReportStylePage* reportStyle {};
    // A form's sheet (mode 20).
    SheetPage* sheet {};
    // The countdown to connecting again after the connection to the server was lost (mode 19).
    ReconnectPage* reconnect {};
    // A text-output template's properties and mail settings (mode 10).
    TextOutputPropsPage* textOutputProps {};
    MailPages* mailPages {};

    // Sets the window up for the mode in actText's Tag.
    void Init();
    // Writes the page of the current mode back; true in every mode.
    bool ApplyAll();
    // The tab key of the selected tab; "" when none.
    QString selectedTabKey() const;
    // The page panels with their tab keys, in the order they are placed.
    const std::vector<std::pair<QString, ui::PictureBox*>>& pagePanels() const { return m_panels; }
    bool initBusy() const { return InitBusy; }

private:
    void createFrame();
    void createPanels();
    void createFormatPage();
    void createViewPage();
    void addPanel(const QString& key, ui::PictureBox* panel);

    void Form_Load();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void actText_Change();
    void MainTab_Click();
    void OkButt_Click();
    void CancelButt_Click();
    void ApplyButt_Click();
    void HelpButt_Click();
    void FormatExList_Click();
    void FormatExList_DblClick();
    void FormatText_Change();
    void FTestText_Change();
    void VAButt_Click();

    // Calendar view pages.
    void createCalendarPages();
    void loadCalendarPageTexts();
    void CalButt_Click(int16_t Index);
    void CalCheck_Click(int16_t Index);
    void CalCombo_Click(int16_t Index);
    void calendarTypeChanged();
    void fillCalendarFieldLists(int32_t formId);
    void editCalendarColourRules(int32_t formId);
    bool CalTypeReverting = false;
    bool CalTypeSetByCode = false;
    bool CalTypeFromSource = false;

    // Update package pages.
    void createUpdatePages();
    void loadUpdatePageTexts();
    void setupUpdateMode();
    void UpdCheck_Click(int16_t Index);

    void placeWindow();
    void placeButtonRow();
    void setupFormatMode();
    void showFormatPage(const QString& key);
    // Program pages
    void createProgramPages();
    void setupProgramMode();
    void loadProgramPages();
    void applyProgramMode();
    void cancelProgramMode();
    void setupViewMode();
    void applyViewMode();

    // Folder properties and colour rules
    void createFolderPages();
    void setupFolderMode();
    bool applyFolderMode();

    int32_t DesignHeight = 0; // twips; the height at the first Init
    bool InitBusy = false;
    int16_t m_switching = 0; // re-entry count of the tab switch
    std::vector<std::pair<QString, ui::PictureBox*>> m_panels;
};

} // namespace korva
