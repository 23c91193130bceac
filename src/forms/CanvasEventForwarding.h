// The events of the element controls on a window's form canvas, each handed in one call to the
// element behaviour with the window, the record it shows and the form built on its canvas. The
// main window and the record window wire their canvases through it, so that the same element
// code serves both.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace korva {

class FormHost;
struct RecordData;

// What a window tells the forwarding at each event: the record it shows now and the index of
// the form built on its canvas, and whether Enter on an element that acts on it stays there.
// A window with a default button keeps it (Enter in an action text or an editable combo must not
// also close the window); on the main window keys are passed as copies and go on to the control.
struct CanvasEventSource {
    std::function<RecordData&()> record;
    std::function<int16_t()> formIndex;
    bool enterStaysOnElement = false;
};

// Wires every element event of the host's canvas (present and future members) to the element
// behaviour. Label and bare-canvas events are the window's own and are not wired here.
void frForwardCanvasEvents(FormHost& host, CanvasEventSource source);

} // namespace korva
