// The log window: the rows of the program's events (time, kind, text), always available.
#pragma once

#include "platform/ui/Form.h"

class QTableWidget;

namespace korva {

struct LogRow;

class LogWindow final : public ui::Form {
    Q_OBJECT
public:
    // The window once created, nullptr before; created by showWindow.
    static LogWindow* existing();

    // Shows the window modeless over the main window; gives it the focus when it already shows.
    static void showWindow();

    // Adds a row to the window when it exists (it reads the earlier rows when created).
    static void rowAdded(const LogRow& row);

    QTableWidget* Log{};

private:
    explicit LogWindow(QWidget* parent = nullptr);
    void addRow(const LogRow& row);
};

} // namespace korva
