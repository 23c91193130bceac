// The folder and record picker: a folder tree alone (folder mode), or the tree beside a list of
// the selected folder's records with an optional folder combo, query box and comment line
// (record-input mode). An opener makes one, sets its members, calls Init, shows it modally and
// reads the results once it hides (OK, Cancel or the close box hide it; it never unloads itself).
#pragma once

#include "platform/ui/Form.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class QTreeWidgetItem;

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Button;
class ComboBox;
class Label;
class TextBox;
class TreeView;
} // namespace ui

class SelectRootForm final : public ui::Form {
    Q_OBJECT
public:
    explicit SelectRootForm(QWidget* parent = nullptr);

    // Sets the window up. defaultFolderId: the folder shown first; defaultRecordId: the record
    // selected first (0 none); formFilterId: the form whose records may be picked (-1 any);
    // settings: the "inputrec_" parameter string; recordList: record ids separated by blanks
    // that replace the folder's records in the list ("" none).
    void Init(int32_t defaultFolderId, int32_t defaultRecordId, bool isRecordInput, bool multiSelect,
        int32_t formFilterId, bool showNewRecordButton, const QString& settings, const QString& recordList);
    // Fills the combo with the folder and, depth first, every folder below it (level 0 clears it).
    void FillRootCombo(int32_t folderId, int32_t level);
    // The variable node's text from gVarChoice.
    void SetVarRootCaption();
    // Selects the node and, in record-input mode, lists its folder's records.
    void SelectRootNode(QTreeWidgetItem* node);

    // The key of the tree's node that stands for a script variable.
    static inline const QString varNodeKey = QStringLiteral("vari");

    // Results and settings the openers read and write.
    int32_t CurRoot = 0;
    QString SelectedRecord;
    int32_t sRFSelectedRecordI = 0;
    bool OnlyRecordFolder = false;

    ui::TreeView* RootList{};
    grid::Grid* RecordList{};
    ui::Label* RootComboLab{};
    ui::ComboBox* RootCombo{};
    ui::Label* QueryLab{};
    ui::TextBox* QueryText{};
    ui::Label* CommentLab{};
    ui::Label* Comments{};
    ui::Button* NewRootButt{};
    ui::Button* NewRecButt{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

private:
    void SetRecordListStyle(const QString& style);
    // Adds the nodes of the folder's sub-folders below its node; the tree keeps one level
    // ahead of what is shown, so each shown node tells whether it can be expanded.
    void AddSubRootNodes(int32_t folderId);
    void AddNextRootLevel(int32_t folderId);
    // Fills the tree along the path from the top folder down to the folder.
    void fillPathTo(int32_t folderId);
    void listFolderRecords(int32_t folderId);
    void layOut();
    bool confirm();
    void askForVariable();
    bool nodeHasChildren(const QTreeWidgetItem* node) const;

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void OkButt_Click();
    void CancelButt_Click();
    void NewRootButt_Click();
    void NewRecButt_Click();
    void RootList_NodeClick(QTreeWidgetItem* node);
    void RootList_Expand(QTreeWidgetItem* node);
    void RootList_KeyDown(int16_t& keyCode, int16_t shift);
    void RootList_DblClick(QTreeWidgetItem* node, int column);
    void RootCombo_Click();
    void QueryText_KeyDown(int16_t& keyCode, int16_t shift);
    void RecordList_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);
    void RecordList_KeyPress(QChar character, bool& refuse);
    void RecordList_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void RecordList_DblClick();

    QString m_settings; // PickerParSS
    QString m_style;    // PickerStyleSS: "" uses each folder's table style
    int32_t m_topFolder = 3;
    int32_t m_formFilter = -1;
    bool m_recordInput = false;
    bool m_multiSelect = false;
    bool m_treeHidden = false;
    bool m_queryShown = false;
    bool m_commentShown = false;
    bool m_comboShown = false;
    bool m_filling = false; // the combo is being set by code
    QPoint m_gridPoint;     // where the mouse last went down on the record list
};

} // namespace korva
