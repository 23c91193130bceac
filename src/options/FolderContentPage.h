// The content page of the folder properties (tab "rootp3"): for a records folder its layout,
// the record type it takes, the text shown without records and the switches that block record
// operations; for an HTML folder its page; for a query folder its layout and saved query. The
// hidden content list holds the folder's content type and decides which controls show.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace korva {

namespace ui {
class ComboBox;
class PictureBox;
class TextBox;
} // namespace ui

struct FolderInfo;

inline constexpr int folderLayoutChoices = 3;
inline constexpr int folderBlockSwitches = 5;

class FolderContentPage final : public QObject {
    Q_OBJECT
public:
    explicit FolderContentPage(ui::PictureBox& panel);

    ui::ControlArray<ui::Label> RootLab; // 2 the HTML page, 4 the layout, 6 the record type
    ui::ComboBox* RootContentLayoutCombo {};
    ui::ComboBox* RootRecTypeCombo {}; // item data: the form id, 0 any type
    // 0 edits the HTML page, 2 chooses the query (its Tag the query id), 3 the text shown
    // without records (its Tag)
    ui::ControlArray<ui::Button> RootHTMLButt;
    ui::PictureBox* RootRecPic {};
    ui::ControlArray<ui::CheckBox> RootRecCheck; // the block switches, in folderBlockKeys order
    ui::TextBox* RootHTMLText {};
    ui::ComboBox* RootContCombo {}; // never shown: the content type as its position

    // The keys of the block switches, by check box.
    static const QStringList& folderBlockKeys();

    // Fills the page from the folder, whose content type must be set; a stored layout or content
    // type out of range is added to damaged and left unchosen.
    void load(const FolderInfo& folder, QStringList& damaged);
    // Shows the controls of the content type; a query folder without an existing query asks for
    // one at once.
    void applyContentRules();

private:
    void RootHTMLButt_Click(int16_t index);
    void chooseQuery();
};

} // namespace korva
