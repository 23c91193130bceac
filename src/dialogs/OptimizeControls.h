// The database-properties window's parts the defragmenting run reports into.
#pragma once

#include "store/BackupCopy.h"

namespace korva {

namespace ui {
class Control;
class Label;
class PictureBox;
} // namespace ui

class OptimizeControls final : public OptimizeDisplay {
public:
    OptimizeControls(ui::PictureBox* statInfo, ui::Label* statLab2, ui::Control* statButt2);

    // Fills the box from its left up to the percentage of its width; the label gets the text.
    void showProgress(int32_t percent, const QString& text) const override;
    // The stop button's Tag as a number ("1" once pressed).
    std::optional<int32_t> stopControl() const override;

    ui::PictureBox* StatInfo = nullptr; // the progress box
    ui::Label* StatLab2 = nullptr; // the progress label
    ui::Control* StatButt2 = nullptr; // the stop button
};

} // namespace korva
