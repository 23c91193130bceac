// The monitor window's Failed Mails panel: the failed-mail queue as a list, with buttons to
// resend all, resend the selected and remove the selected messages, and a please-wait frame
// shown while a resend runs.
#pragma once

#include <QSet>
#include <QWidget>

#include <cstdint>

class QTreeWidgetItem;

namespace korva {

namespace ui {
class Button;
class Frame;
class ImageList;
class Label;
class ListView;
} // namespace ui

class FailedMailsPanel : public QWidget {
public:
    explicit FailedMailsPanel(QWidget* parent = nullptr);

    ui::ListView* MailsList{};
    ui::Button* ResendAllButt{};
    ui::Button* ResendButt{};
    ui::Button* RemoveButt{};
    // Its Tag is "1" while a resend runs.
    ui::Frame* PWFrame{};
    ui::Label* PWLab{};

    // The buttons are enabled exactly when the list has a row.
    void UpdateMailButts();
    // The ids of the selected rows.
    QSet<int32_t> selectedMailIds() const;

private:
    void ResendAllButt_Click();
    void ResendButt_Click();
    void RemoveButt_Click();

    void addRow(int32_t id);
    void removeRow(int32_t id);
    void showError(int32_t id);
    void showResendRunning(bool running);

    ui::ImageList* m_images{};
};

} // namespace korva
