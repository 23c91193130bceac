// The access rights page of the settings dialog (tabs "access" and "accessadd"): the owner of a
// folder or of records, whether the object has access levels of its own or takes its parent
// folder's, the level of each user group, and for a folder the groups it is hidden from. Every
// change goes into the form's AccessParSS at once; the caller takes it only after OK.
#pragma once

#include "dialogs/AccessRightsEdit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
} // namespace grid

namespace ui {
class CheckBox;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsAccessMode = 16;

// The key of a group's level in an access string: the group's id followed by "!g", as the store
// reads it.
QString accessGroupKey(int32_t groupId);

class AccessPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's AccessFrame and AccessAddFrame.
    explicit AccessPage(OptionsForm& form);

    ui::ControlArray<ui::PictureBox> aSepPic; // 0 the heading bar
    ui::ControlArray<ui::Label> aInfoLab; // 0 owner, 1 and 2 the hidden-for groups, 3 the note
    ui::ControlArray<ui::Button> aButt; // 0 the owner, 1 the hidden-for groups
    ui::CheckBox* NoParentAccessCheck {};
    grid::Grid* aGrid {};

    // Opens the page on the access string, with the parent's string and the additions text
    // ("additional" offers the hidden-for page) kept for it, and the title as the caption. With
    // an apply, Apply becomes available after a change.
    void InitAccess(const QString& access, const QString& parentAccess, const QString& title, const QString& additions,
        AccessRightsApply apply = {});
    // Apply: hands AccessParSS to the opener's apply, when a change waits for it.
    void apply();
    // Shows AccessParSS in the controls.
    void UpdateAccess();
    // Mode 16 set-up: the captions and the tabs.
    void setup();

private:
    void aGrid_AfterEdit(int row, int column);
    void NoParentAccessCheck_Click();
    void aButt_Click(int16_t index);
    void fillGroupRows();
    // A change went into AccessParSS: Apply may take it.
    void changed();

    OptionsForm& m_form;
    QHash<int, int32_t> m_rowGroups; // grid row -> the id of its group
    AccessRightsApply m_apply;
};

// Installs the page as the dialog of suEditAccessRights (at program start, with the settings
// dialog).
void installAccessRightsDialog();

} // namespace korva
