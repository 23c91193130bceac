// The automatic backup page of the database-properties window (tab "security"): the copy made
// before each opening, and the periodic copy with its interval and target folder, each written
// into the database's head or settings as it changes.
#pragma once

#include "dbprops/DbPropsPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QObject>
#include <QString>

#include <optional>

namespace korva {

class DBProps;

// The interval of the periodic copy, in minutes.
inline constexpr double backupMinutesLeast = 2;
inline constexpr double backupMinutesMost = 100000;

class BackupPage final : public QObject, public DbPropsPage {
    Q_OBJECT
public:
    explicit BackupPage(DBProps& window);
    ~BackupPage() override;

    ui::PictureBox* panel() const override { return CodeFrame; }
    void setUp(int16_t mode) override;

    ui::PictureBox* CodeFrame;
    ui::ControlArray<ui::PictureBox> BackupPic; // section headers: 0 before opening, 1 periodic
    ui::ControlArray<ui::CheckBox> BackupCheck; // 0 before opening, 1 periodic, 2 own folder
    ui::ControlArray<ui::Label> BackupLab; // 0 note, 1 "minutes", 2 the last periodic copy
    ui::ControlArray<ui::TextBox> BackupText; // 0 the interval in minutes
    ui::ControlArray<ui::Button> BackupButt; // 0 the target folder

protected:
    // The periodic copy waits while the window is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BackupCheck_Click(int16_t Index);
    void BackupText_Change(int16_t Index);
    void BackupText_LostFocus();
    void BackupButt_Click(int16_t Index);

    void showFolder();
    void enableControls();
    DBProps& window() const;

    std::optional<QString> m_minutesTyped; // an interval typed that was not taken as it stands
    bool m_holding = false; // the window is shown and holds the periodic copy
};

// A database that has never had the periodic copy set up gets its first interval (60 minutes)
// and the user's documents folder as its target.
void setBackupDefaults();

} // namespace korva
