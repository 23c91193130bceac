// The exchange window with an outside database: records of one record type move between the
// open database and one table of an outside file, in import mode (rows become records of a
// folder) or export mode (records become rows). The launchers set IsImport, call Init, show
// the window or call ImEx at once, call CloseExtDB and read ImportedN or ExportedN.
#pragma once

#include "actions/OutsideDb.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/RecordData.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace korva {

namespace ui {
class ImageList;
class Menu;
class TabStrip;
class TreeView;
} // namespace ui

// The entries of ColumnMap: columns at positions 0..8,000 can be paired; a table with more
// columns cannot be listed.
inline constexpr int32_t columnMapSize = 8001;
// An export target that starts with it is a record set ("rg" and its specification); any other
// target is a folder id.
inline constexpr QLatin1String recordSetMark("rg");

// The chosen table of the outside file: its name and its columns in their order.
struct ExtTable {
    QString Name;
    std::vector<OutsideField> Fields;
};

// The last failure of a run, reported once at its end.
struct RunFailure {
    int32_t Number = 0;
    QString Description;
};

class ImForm final : public ui::Form {
    Q_OBJECT
public:
    explicit ImForm(QWidget* parent = nullptr);
    ~ImForm() override;

    // Set by the launcher before Init: -1 import mode, 0 export mode.
    int16_t IsImport = -1;
    // Records moved since the last Init, summed over every run.
    int32_t ImportedN = 0;
    int32_t ExportedN = 0;

    // The opened outside file and its chosen table.
    std::shared_ptr<OutsideDb> ExtDatabase;
    ExtTable ExtTableDef;
    // Entry i: the field id paired with the column at position i; 0 not paired.
    std::vector<int32_t> ColumnMap = std::vector<int32_t>(size_t(columnMapSize), 0);
    // The index in gForms of the record type ColumnMap refers to.
    int16_t MapFormIndex = -1;

    // Sets the window up for the mode: the default file (when not empty) is opened and kept
    // over the file of a preset with the id, which is applied when it exists.
    void Init(const QString& defaultFile, int32_t presetId);
    // Runs the import or export with the window's state; nothing when no usable table is listed.
    void ImEx();
    // Closes the outside file and the scripts' view of it.
    void CloseExtDB();
    // True when a listed column is paired; otherwise tells the user and answers false.
    bool CheckColumnMap();
    // Puts the preset at the index of the head's list into the window; keepFile keeps the open
    // outside file instead of the preset's.
    void ApplyPreset(int32_t presetIndex, bool keepFile);

    // Opens the file named by DBText's Tag and lists its tables.
    void OpenExtFile();
    // Lists the selected table's columns; keepRecordType keeps the chosen record type.
    void ListTableColumns(bool keepRecordType);
    // Writes each column's pairing into its row of ImList.
    void DrawColumnMap();

    // Source section.
    ui::TabStrip* MainTab{};
    ui::PictureBox* GenFrame{};
    ui::PictureBox* AdvFrame{};
    ui::PictureBox* ImFromPic{};
    ui::Label* Label1{};
    ui::TextBox* DBText{};
    ui::Button* DBButt{};
    ui::Label* Label2{};
    ui::ComboBox* TablesCombo{};
    // Target section.
    ui::PictureBox* ImToPic{};
    ui::Label* Label3{};
    ui::TextBox* ImToRootText{};
    ui::Button* WhereButt{};
    ui::Label* Label4{};
    ui::ComboBox* FormsCombo{};
    // Column section.
    ui::PictureBox* imFieldsPic{};
    ui::TreeView* ImList{};
    ui::Label* ErrLab{};
    ui::Label* InfoLab{};
    // Hints under the section headers: 0 source, 1 target, 2 columns.
    ui::ControlArray<ui::Label> TipLab{this, QStringLiteral("TipLab")};
    // Options page.
    ui::PictureBox* AdvTitlePic{};
    ui::CheckBox* ClearCheck{};
    ui::CheckBox* ScriptCheck{};
    ui::Button* ScriptButt{};
    ui::CheckBox* NoMsgCheck{};
    // Bottom row.
    ui::Button* psetButt{};
    ui::Button* HelpButt{};
    ui::Button* ImExButt{};
    ui::Button* CancelButt{};
    ui::Menu* mnuPresets{};
    ui::Menu* mnupSave{};
    ui::Menu* mnupLoad{};
    ui::Menu* mnuPDel{};
    // Covers the window during a run; its button stops the run between rows.
    ui::PictureBox* WaitFrame{};
    ui::Label* WaitLab{};
    ui::Button* WaitCancelButt{};

private:
    void createControls();
    void createGeneralPage();
    void createOptionsPage();
    void wireHandlers();
    void setModeTexts();
    void setImageList();

    void MainTab_Click();
    void DBButt_Click();
    void TablesCombo_Click();
    void FormsCombo_Click();
    void ImList_DblClick();
    void ScriptCheck_Click();
    void ScriptButt_Click();
    void WhereButt_Click();
    void psetButt_Click();
    void HelpButt_Click();
    void ImExButt_Click();
    void CancelButt_Click();
    void WaitCancelButt_Click();
    void mnupSave_Click();
    void mnupLoad_Click();
    void mnuPDel_Click();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);

    // Opens the file named by DBText's Tag into ExtDatabase with its format's connect text.
    bool openDatabase(OutsideDbErrors& errors);
    // Export to a file that does not exist: a new data file whose columns are the fields of the
    // chosen record type, opened and paired with them; the user hears why when it cannot be.
    void createExportFile(const QString& path);
    // The column section's error state with the text in ErrLab.
    void showColumnError(const QString& text);
    // ImToRootText from WhereButt's Tag: a folder's path or a record set in words.
    void showTarget();
    // The record type chosen in FormsCombo: a new one clears every pairing.
    void changeRecordType();

    // The runs, with the last failure they remember.
    void ImportRows();
    void ExportRecords();
    void remember(const OutsideDbErrors& errors);
    // Shows the remembered failure after text 351 of the item (0 export, 1 import), if any.
    void reportFailure(int16_t item);
    RunFailure m_failure;
    // The run told the user of a failure: it does not say done as well.
    bool m_failureTold = false;
    // Set by the wait panel's button: the run stops before its next row.
    bool m_stopRequested = false;
    // While a run goes on, every control but the wait panel is disabled; these were enabled.
    void lockForRun(bool running);
    std::vector<QWidget*> m_lockedControls;

    ui::ImageList* m_images{};
    bool m_filling = false;
    // The file of each mode's last use (0 export, 1 import) and the mode DBText's Tag is of.
    std::array<QString, 2> m_lastFiles;
    bool m_tagOfImport = false;
};

// The one window of the program run, made at its first use.
ImForm& gImForm();

} // namespace korva
