// The scripts page of the folder properties (tab "rootp4"): the action run before the folder's
// content is set up and the one run after records were reordered by dragging, each with the
// switch that lets it run.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"

#include <QObject>

#include <cstdint>

namespace korva {

namespace ui {
class PictureBox;
} // namespace ui

struct FolderInfo;

class FolderScriptsPage final : public QObject {
    Q_OBJECT
public:
    explicit FolderScriptsPage(ui::PictureBox& panel);

    ui::ControlArray<ui::CheckBox> RootScriptCheck; // 0 before showing, 1 after reordering
    ui::ControlArray<ui::Button> RootHTMLButt; // 1 and 4: their actions, held in their Tags

    // The button of each check box.
    static int16_t actionButton(int16_t check) { return check == 0 ? 1 : 4; }

    void load(const FolderInfo& folder);

private:
    void RootScriptCheck_Click(int16_t index);
    void RootHTMLButt_Click(int16_t index);
};

} // namespace korva
