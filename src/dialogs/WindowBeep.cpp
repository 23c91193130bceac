/*
 * Carries out the core's beep link with QApplication::beep, through one shared object made on
 * first use.
 */
#include "dialogs/WindowBeep.h"

#include <QApplication>

namespace korva {

namespace {

class WindowBeep final : public BeepLink {
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

BeepLink& windowBeep()
{
    static WindowBeep link;
    return link;
}

} // namespace korva
