// The general page of the folder properties (tab "rootp"): the folder's name, icon, colour,
// toolbar, the information text of its header and whether the header shows.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class ComboBox;
class PictureBox;
class TextBox;
} // namespace ui

struct FolderInfo;

// The toolbar choices of RootToolbarCombo, by position.
inline constexpr int folderToolbarOwn = 1;
inline constexpr int folderToolbarChoices = 3;

class FolderGeneralPage final : public QObject {
    Q_OBJECT
public:
    explicit FolderGeneralPage(ui::PictureBox& panel);

    ui::ControlArray<ui::Label> RootLab; // 0 name, 1 icon and colour, 3 toolbar
    ui::PictureBox* RootSep {};
    ui::TextBox* RootNamText {};
    ui::Button* RootIco {}; // its Tag holds the icon key
    ui::PictureBox* RootCol {}; // its back colour is the folder's colour
    ui::ComboBox* RootToolbarCombo {};
    ui::Button* RootToolbarButt {}; // its Tag holds the folder's own toolbar, packed
    ui::TextBox* RootInfText {};
    ui::CheckBox* RootHideHeadCheck {};

    // Fills the page from the folder; a stored toolbar choice out of range is added to damaged
    // and left unchosen, so that it stays as stored unless the user chooses one.
    void load(const FolderInfo& folder, QStringList& damaged);

private:
    void RootCol_Click();
    void RootIco_Click();
    void RootToolbarCombo_Click();
    void RootToolbarButt_Click();
    void showIcon();
};

} // namespace korva
