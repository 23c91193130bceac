// The settings dialog's window of a lost connection (mode 19): it names the server that was
// lost, counts the seconds down and then connects again with the last connection that
// succeeded, and again 15 seconds after every failed attempt until the user stops it.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>

#include <cstdint>

namespace korva {

class OptionsForm;

// The seconds of the first countdown and of the one after a failed attempt.
inline constexpr int32_t reconnectFirstWait = 20;
inline constexpr int32_t reconnectRetryWait = 15;

class ReconnectPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's ReconnectFrame; the form's ReconnectTimer drives it.
    explicit ReconnectPage(OptionsForm& form);

    // 0 the lost server, 2 what happens next, 3 the countdown.
    ui::ControlArray<ui::Label> ReconnectLab;
    // 0 stops and closes, 1 connects at once.
    ui::ControlArray<ui::Button> ReconnectButt;

    // Mode 19 set-up: texts, the covered tab, and the countdown started.
    void setup();
    // One second of the countdown; at 0 the connection is attempted. Nothing while stopped.
    void ReconnectTimer_Timer();

private:
    void ReconnectButt_Click(int16_t Index);

    OptionsForm& m_form;
};

} // namespace korva
