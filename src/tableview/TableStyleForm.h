// The table-style editor: one dialog that edits a copy of a table style (its "ts_" and "cr_"
// keys) on five pages (columns, rows, header, background, sorting and grouping) with a live
// preview grid of two sample rows, and the style buffer buttons (rename, copy, paste, delete).
// Its launcher (dialogs/EditorLaunch.h) puts the style into tsParSS, calls Init, shows it modally
// and reads tsParSS and the outcome from CancelButt's Tag ("1" cancelled) back.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QColor>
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
class CheckBox;
class ComboBox;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace ui

class tsForm final : public ui::Form {
    Q_OBJECT
public:
    // The buffer buttons by index.
    static constexpr int16_t renameButton = 0, copyButton = 1, pasteButton = 2, deleteButton = 3;
    // The page panels (TS_Frame indexes).
    static constexpr int16_t columnsPage = 1, rowsPage = 2, sortPage = 4, backPage = 5, headerPage = 6;
    // Entries of the row-height list.
    static constexpr int rowHeightEntries = 9;

    explicit tsForm(QWidget* parent = nullptr);

    // Loads every control from tsParSS; the preview and the current column follow at the first
    // activation.
    void Init(int16_t allowSort, int16_t allowGroup, int16_t forPrint);
    // Refills the column list; with selectCurrent the current column's row becomes current.
    void SetList(bool selectCurrent);
    // The paste button is enabled exactly when the buffer of the style's form holds a style.
    void updateTSBuffButts();
    // Rebuilds the preview from the edited style (nothing while NoPreview is set).
    void ShowPreview();
    void FillGroupCombo(int16_t level);
    void UpdateCaption();
    void ShowColumnProps(bool keepPreview);
    // Stores the preview's column order and widths into the style and adds or removes preview
    // columns for the rows of the column list ticked or unticked since.
    void SyncPreviewColumns();
    // Completes the loading as the first activation does; idle once done.
    void Form_Activate();

    QString tsParSS;
    int16_t AllowSort = 0;
    int16_t AllowGroup = 0;
    int16_t ForPrint = 0;
    int16_t EditFormIndex = -1;
    int32_t CurColumnId = 0;
    std::vector<int32_t> SelColumnIds; // grows with the selection
    int32_t SelColumnCount = 0;
    int16_t MultiColumns = 0;
    int16_t Loading = 0;
    int16_t ActivatePending = 0;
    int16_t NoPreview = 0;
    int16_t ShowingColumn = 0;
    int16_t MovingColumn = 0;

    ui::TabStrip* MainTab{};
    ui::ControlArray<ui::PictureBox> TS_Frame{this, QStringLiteral("TS_Frame"), columnsPage};
    ui::Label* PreviewLab{};
    ui::Label* PreviewHintLab{};
    grid::Grid* TS_Grid{};
    ui::ControlArray<ui::Button> tsBuffButt{this, QStringLiteral("tsBuffButt")};
    ui::Button* HelpButt{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

    // Columns page.
    grid::Grid* ts_Cols{};
    ui::ControlArray<ui::PictureBox> tsColSep{this, QStringLiteral("tsColSep"), 4};
    ui::ControlArray<ui::Label> ColLab{this, QStringLiteral("ColLab")};
    ui::ControlArray<ui::Button> TS_Butt{this, QStringLiteral("TS_Butt")};
    ui::ControlArray<ui::PictureBox> TS_ColCol{this, QStringLiteral("TS_ColCol")};
    ui::ComboBox* AlignCombo{};
    ui::TextBox* ts_ColText{};
    ui::CheckBox* ts_LockCheck{};
    ui::ControlArray<ui::Button> tsMoveButt{this, QStringLiteral("tsMoveButt")};

    // Rows page.
    ui::ControlArray<ui::PictureBox> tsRSep{this, QStringLiteral("tsRSep")};
    ui::ControlArray<ui::CheckBox> ts_Check{this, QStringLiteral("ts_Check")};
    ui::CheckBox* ts_FitLastCheck{};
    ui::Label* RowHeightLab{};
    ui::ComboBox* TS_RowHeightCombo{};
    ui::Label* SelColorLab{};
    ui::CheckBox* tsSelGradCheck{};
    ui::CheckBox* tsSelHide{};
    ui::CheckBox* ts_RecIntCheck{};
    ui::ControlArray<ui::TextBox> ts_RecIntText{this, QStringLiteral("ts_RecIntText")};
    ui::Label* RecIntLab{};

    // Sorting and grouping page.
    ui::ControlArray<ui::PictureBox> tsSortSep{this, QStringLiteral("tsSortSep")};
    ui::Label* SortLab{};
    ui::Button* SortButt{};
    ui::ControlArray<ui::Label> GroupLab{this, QStringLiteral("GroupLab")};
    ui::ControlArray<ui::ComboBox> ts_GrCombo{this, QStringLiteral("ts_GrCombo")};
    ui::ControlArray<ui::Button> ts_grSumButt{this, QStringLiteral("ts_grSumButt")};
    ui::CheckBox* ts_GroupCollapse{};
    ui::ControlArray<ui::Label> GroupFontLab{this, QStringLiteral("GroupFontLab")};
    ui::ControlArray<ui::Label> GroupColorLab{this, QStringLiteral("GroupColorLab")};
    ui::ControlArray<ui::Button> ts_grHFFont{this, QStringLiteral("ts_grHFFont")};
    ui::ControlArray<ui::PictureBox> ts_grHFBackCol{this, QStringLiteral("ts_grHFBackCol")};
    ui::ControlArray<ui::PictureBox> ts_grHFForeCol{this, QStringLiteral("ts_grHFForeCol")};

    // Background page.
    ui::Button* ts_BackPic{};
    ui::Label* TranspLab{};
    ui::ComboBox* ts_RowsTransp{};
    ui::CheckBox* ts_GridCheck{};
    ui::Label* GridColLab{};
    ui::CheckBox* tsGrid3DCheck{};

    // Header page.
    ui::ControlArray<ui::CheckBox> ts_HeaderCheck{this, QStringLiteral("ts_HeaderCheck")};
    ui::Label* HeaderFontLab{};
    ui::Label* HeaderColLab{};

private:
    void createColumnsPage();
    void createRowsPage();
    void createSortPage();
    void createBackPage();
    void createHeaderPage();
    void placeGridSection(bool atTop);
    void wireHandlers();
    void loadPages();
    void setPrintVisibility();
    void setSortGroupEnabling();

    void Form_Load();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void MainTab_Click();
    void OkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();

    // Columns page.
    void ts_Cols_RowChange();
    // Enter ticks on key down (the grid would take it as activating the row), Space on key press,
    // a click in the check column on mouse up; the list's own editing is refused.
    void ts_Cols_KeyDown(int key, Qt::KeyboardModifiers shift, bool& cancel);
    void ts_Cols_KeyPress(QChar character, bool& cancel);
    void ts_Cols_BeforeEdit(int row, int column, int startValue, bool& cancel);
    void ts_Cols_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    // After a tick: the preview gains or loses the column, the current column is shown again.
    void listTicked();
    void TS_Butt_Click(int16_t index);
    void columnFont_Click();
    void colourRules_Click();
    void headerFont_Click();
    void AlignCombo_Click();
    void ts_ColText_Change();
    void ts_LockCheck_Click();
    void tsMoveButt_Click(int16_t index);
    void SetForSelectedColumns(const QString& key, const QString& value);
    void fitRowHeightToFont(const QString& fontText);
    void markCurrentPreviewColumn();
    int FindPreviewColumn() const;
    int firstStyleColumnPosition() const;

    // Other pages.
    void TS_ColCol_Click(int16_t index);
    void ts_Check_Click(int16_t index);
    void ts_FitLastCheck_Click();
    void TS_RowHeightCombo_Click();
    void tsSelGradCheck_Click();
    void tsSelHide_Click();
    void ts_RecIntCheck_Click();
    void ts_RecIntText_Change(int16_t index);
    void SortButt_Click();
    void ts_GrCombo_Click(int16_t level);
    void ts_grSumButt_Click(int16_t level);
    void ts_GroupCollapse_Click();
    void ts_grHFFont_Click(int16_t level);
    void ts_grHFBackCol_Click(int16_t level);
    void ts_grHFForeCol_Click(int16_t level);
    void pickGroupColor(const QString& key, ui::PictureBox& swatch);
    void ts_BackPic_Click();
    void ts_RowsTransp_Click();
    void ts_GridCheck_Click();
    void tsGrid3DCheck_Click();
    void ts_HeaderCheck_Click(int16_t index);
    void showSortCaption();
    // The enabling rules of the header, grid-line and print-interval boxes.
    void enableHeaderControls();
    void enableGridControls();
    void enableIntervalControls();
    // Writes the check box's value under the key, unless loading; rebuilds the preview when asked.
    void storeBox(const QString& key, int16_t value, bool preview);

    // Preview and buffer.
    void TS_Grid_HeaderClick(int column);
    void TS_Grid_RowChange(bool& cancel);
    void TS_Grid_ColumnMove(int column, int newPosition, bool& cancel);
    void TS_Grid_ColumnResize(int column);
    void TS_Grid_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void tsBuffButt_Click(int16_t index);
    void pasteStyle();

    int32_t styleFormId() const;
    int32_t keyNumber(const QString& key) const;

    bool m_fillingGroups = false; // the group lists are being filled: their changes are not the user's
    // The preview's background as the grid control made it: every preview starts from it, so no
    // opening shows the background of a previous use.
    QColor m_previewBackColor;
};

} // namespace korva
