// The splash window as the store sees it: no window type in sight (the window is IntroForm).
#pragma once

class QObject;

namespace korva {

// True when the object is the splash window (which is also the About box).
bool isIntroForm(const QObject* object);

} // namespace korva
