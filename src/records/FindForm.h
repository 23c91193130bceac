// The find and replace window: searches the records of a folder (and its sub-folders) for
// words joined by AND and OR, optionally in one form and one field, lists one row per record
// found with the places the words occur, and replaces the first word in the records found.
// It is modeless and stays loaded: closing it only hides it, so its texts, options and results
// are there again at the next opening.
#pragma once

#include "platform/ui/Form.h"
#include "records/FindMatch.h"

#include <QPoint>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Button;
class CheckBox;
class ComboBox;
class Label;
class Menu;
class PictureBox;
class TextBox;
} // namespace ui

struct FindWindowSetup;
struct RecordData;

class FindForm final : public ui::Form {
    Q_OBJECT
public:
    explicit FindForm(QWidget* parent = nullptr);

    // Sets the window up for an opening (replace permission, folder, text, form list), lays it
    // out and shows it modeless, owned by the main window.
    void open(const FindWindowSetup& setup);

    // Places the option panels and the grid for the replace box's state and resets the form
    // (and so the field) filter.
    void SetElements();
    // Searches, or replaces in, one record. False when a replacement could not be stored (the
    // store has told the user).
    bool SearchRecord(RecordData& record, bool replace);

    // Set by the opener: the next activation applies the results' table style.
    bool NotActivated = true;

    ui::Label* FindLab0{};
    ui::TextBox* WhatText{};
    ui::Button* AndOrButt{};
    ui::Label* FindLab1{};
    ui::TextBox* ReplaceText{};
    ui::PictureBox* FindFrame1{};
    ui::Label* FolderLab{};
    ui::Button* FolderButt{};
    ui::Button* FolderButt2{};
    ui::Label* FindLab2{};
    ui::ComboBox* FormsCombo{};
    ui::Label* FindLab4{};
    ui::ComboBox* FieldsCombo{};
    ui::PictureBox* FindFrame2{};
    ui::CheckBox* WholeCheck{};
    ui::CheckBox* CaseCheck{};
    ui::CheckBox* SubDirCheck{};
    ui::CheckBox* ReplaceCheck{};
    ui::Label* FindILab{};
    ui::Label* FindNLab{};
    grid::Grid* FindGrid{};
    ui::Button* ReportButt{};
    ui::Button* ReplaceButt{};
    ui::Button* StartButt{};
    ui::Button* HelpButt{};
    ui::Button* CancelButt{};
    // The drop-down menus of AndOrButt and ReplaceButt: each item's Tag is its key.
    ui::Menu* mnuAndOr{};
    ui::Menu* mnuReplace{};

    // The last search: what a replacement works with.
    int32_t hitCount() const { return m_hitCount; }
    int32_t foundCount() const { return m_foundCount; }
    // The records the last replacement changed.
    int32_t changedCount() const { return m_changedCount; }

private:
    void createControls();
    void createMenus();
    void layOut();
    void drawSectionHeaders();
    void applyResultsStyle();
    void setSearchFolder(int32_t folderId);
    // A search runs from the start click until the walk ends, the stop click (the start button
    // captioned to stop), the 1,000th row or the window's hiding.
    bool searchRunning() const;
    void stopSearch();
    void runSearch();
    void replaceIn(const QString& key);
    void copyToResultPane();

    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void StartButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();
    void FolderButt_Click();
    void FolderButt2_Click();
    void ReportButt_Click();
    void ReplaceCheck_Click();
    void FormsCombo_Click();
    void AndOrButt_Click();
    void ReplaceButt_Click();
    void AndOrButt_ButtonMenuClick(const QString& key);
    void ReplaceButt_ButtonMenuClick(const QString& key);
    void WhatText_KeyUp(int16_t& keyCode, int16_t shift);
    void FindGrid_DblClick();
    void FindGrid_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);
    void FindGrid_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);

    FindWords m_words;
    int32_t m_folderId = 0;
    bool m_subFolders = false;
    int16_t m_formFilter = -1; // index in gForms, -1 all forms
    int32_t m_fieldFilter = -1;
    int32_t m_hitCount = 0;
    int32_t m_foundCount = 0;
    int32_t m_changedCount = 0;
    QString m_replacement;
    bool m_searching = false;
};

// The shared find window, made on first use.
FindForm& gFindForm();

// Shows the find window with the set-up: the launcher's window.
void showFindForm(const FindWindowSetup& setup);

} // namespace korva
