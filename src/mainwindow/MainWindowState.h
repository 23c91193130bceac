// The main window's state for the whole run, held by one object. Each group of members belongs to
// the module whose header is named above it.
#pragma once

#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainWindowCaptions.h"
#include "mainwindow/Notifications.h"
#include "mainwindow/RecordLinks.h"
#include "mainwindow/UserButtonBarPointer.h"
#include "mainwindow/UserButtonBars.h"

namespace korva {

struct MainWindowState {
    // mainwindow/DeveloperTools.h
    // True while the record display writes the current record into the panel: the panel's check
    // boxes then write nothing back.
    bool debugPanelFilling = false;

    // mainwindow/MainWindowCaptions.h
    // The date input's three display texts, lines joined by CR LF: the input's labels with the
    // title last, the weekday names, and the chooser's buttons and hints.
    std::array<QString, 3> dateInputTexts{};

    // mainwindow/Notifications.h
    QList<Notification> notifications;
    int32_t notifyCurrent = 0; // the entry the panel shows

    // mainwindow/RecordLinks.h
    // The strip part under the pointer: -1 none, 0 the first shown button, 1 the second.
    int16_t recLinkHotPart = -1;
    // Twips: 0 when the strip begins with the attachments button, one button width when it shows
    // only the links button. Set by the record bar's drawing.
    int16_t recLinkOffset = 0;

    // mainwindow/UserButtonBarPointer.h
    // Per bar: the slot shown hot or pressed (-1 none), whether the pointer is over the bar, its
    // last position (twips; -1 after it left) and the mouse buttons seen with it (1 left, 2 right,
    // 4 middle, added).
    std::array<int16_t, 3> barHotButton{ -1, -1, -1 };
    std::array<bool, 3> barPointerOver{};
    std::array<double, 3> barLastX{};
    std::array<double, 3> barLastY{};
    std::array<int16_t, 3> barLastMouseButtons{};
    // The bar whose drop-down menu opened last and the slot chosen in it, 0 for none.
    int16_t dropDownBar = 0;
    int16_t dropDownChoice = 0;

    // mainwindow/UserButtonBars.h
    std::array<int32_t, userButtonBarCount> barRowHeight{}; // twips
    std::array<BarButtonRects, userButtonBarCount> barButtonRects{};
};

extern MainWindowState gMainWindowState;

} // namespace korva
