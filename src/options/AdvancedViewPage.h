// The advanced view page of the settings dialog (tab "advv"): what a double click in the find
// window's results does, how read-only text fields look, and three switches of the database,
// all kept in the database's settings; and switching grid-cell editing for every table style.
#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class PictureBox;
} // namespace ui

inline constexpr int16_t advancedViewCombos = 2;
inline constexpr int16_t advancedViewChecks = 3;

class AdvancedViewPage final : public QObject {
    Q_OBJECT
public:
    explicit AdvancedViewPage(ui::PictureBox& panel);

    ui::ControlArray<ui::Label> avLab;
    ui::ControlArray<ui::ComboBox> avCombo; // 0 "find_records_action", 1 "text_lock_style"
    ui::ControlArray<ui::CheckBox> avCheck; // the switches of avCheckKeys
    ui::Button* GridEditButt {};

    static const char* const avComboKeys[advancedViewCombos];
    static const char* const avCheckKeys[advancedViewChecks];

    // The page from the database's settings. A stored value the page has no entry or state
    // for is added to damaged and shown as none (a list) or unticked (a box); it stays as
    // stored until the user chooses.
    void load(QStringList& damaged);
    // The two lists into the database's settings (a list without a choice writes nothing), and
    // the read-only text style into the running program.
    void apply() const;

private:
    void avCheck_Click(int16_t Index);
    void GridEditButt_Click();

    bool m_loading = false;
};

} // namespace korva
