// What the edition's hooks hand to the windows: the commands of the "designer" event. The window
// layer installs its link at start-up; until then, and in programs without windows, they do
// nothing.
#pragma once

#include <QString>

namespace korva {

class EditionLink {
public:
    virtual ~EditionLink() = default;

    // Runs a command of the "designer" event ("designerPrepareEditMode" opens the form designer).
    virtual void designerCommand(const QString& /*command*/) { }
};

// The installed link, or the one without windows.
EditionLink& editionLink();
// The window layer installs its link; nullptr goes back to none.
void setEditionLink(EditionLink* link);

} // namespace korva
