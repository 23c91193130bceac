#include "net/FailedMailsPanel.h"

namespace korva {

// Stand-in: the failed-mail queue is not built yet; the panel is empty.
FailedMailsPanel::FailedMailsPanel(QWidget* parent) : QWidget(parent) {}

} // namespace korva
