// The monitor window's Failed Mails panel: the failed-mail queue as a list, with buttons to
// resend all, resend the selected and remove the selected messages.
#pragma once

#include <QWidget>

namespace korva {

class FailedMailsPanel : public QWidget {
public:
    explicit FailedMailsPanel(QWidget* parent = nullptr);
};

} // namespace korva
