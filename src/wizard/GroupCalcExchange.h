// The table style or saved query whose group summaries the task wizard's summaries page edits:
// the opener sets it before opening the page and takes it back when the page was confirmed.
#pragma once

#include <QString>

namespace korva {

extern QString gWizGroupCalcPar;

} // namespace korva
