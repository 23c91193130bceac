// The monitor window: a tab strip over the program's log, the clients of the served database,
// the database's activity log and the failed mails. Closing it only hides it.
#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Button;
class ImageList;
class ListView;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace ui

class FailedMailsPanel;
struct LogRow;

class NetForm final : public ui::Form {
    Q_OBJECT
public:
    explicit NetForm(QWidget* parent = nullptr);

    ui::TabStrip* TabStrip1 {};
    ui::PictureBox* LogFrame {};
    grid::Grid* logList {}; // newest line first
    ui::Button* CopyButt {};
    ui::PictureBox* ClientsFrame {};
    grid::Grid* cList2 {};
    ui::ListView* CList {}; // hidden: the same rows, with the activity kept up to date
    ui::PictureBox* ALogFrame {};
    ui::TextBox* ALogText {};
    ui::Button* ALogButt {};
    ui::PictureBox* MailsFrame {};
    FailedMailsPanel* MailsPanel {};
    ui::Button* HelpButt {};
    ui::Button* CancelButt {};
    ui::ImageList* NetImages {};

    // Puts the log line in as the first row, its kind in lower case and red when that holds
    // "error", and scrolls to it.
    void AddLine(const LogRow& row);
    // Rebuilds both clients lists from the server's table of clients; nothing when skipListSet.
    void UpdateClientsList(bool skipListSet);
    // Shows the database's activity log as the open database's head now holds it.
    void aLogTextRefresh();
    // Writes the client's last activity and message count into its row of CList.
    void showClientActivity(int32_t clientId);
    // The key of the selected tab; "" when none.
    QString selectedTabKey() const;

private:
    // Puts the row into the log grid at the index (-1 last); answers its row number.
    int putLogRow(const LogRow& row, int index);
    void BuildTabs();
    void Form_Load();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void TabStrip1_Click();
    void CopyButt_Click();
    void ALogButt_Click();
    void HelpButt_Click();
    void CancelButt_Click();
};

} // namespace korva
