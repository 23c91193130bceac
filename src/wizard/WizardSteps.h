// The task wizard's modes and their routes: which modes the wizard knows, how many steps each
// has, which page panel each step shows, and the buttons and caption of a step.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

// Whether the wizard has a page of this number.
bool wizardModeKnown(int16_t mode);

// One step of a mode's route: the number of steps of the route, the object name of the page
// panel the step shows ("" for none) and whether the help button shows.
struct WizardRoute {
    int16_t StepCount = 1;
    QString Panel;
    bool Help = false;
};
// The route of the mode at the step; guided is the choice of the shared page ("be guided"),
// which decides the route of the new-template mode.
WizardRoute wizardRoute(int16_t mode, int16_t step, bool guided);

// What the frame's buttons do at a step. Finish is left to the mode where it has no value.
struct WizardButtons {
    bool Next = false;
    bool Back = false;
    std::optional<bool> Finish;
    bool FocusFinish = false; // else Next takes the focus
};
WizardButtons wizardButtons(int16_t mode, int16_t step, int16_t stepCount);

// The caption drawn over the pages: the start page's own; the window caption for a route of
// one step; else "Step n of m" from the language texts.
QString wizardStepCaption(int16_t mode, int16_t step, int16_t stepCount, const QString& windowCaption);

} // namespace korva
