#include "wizard/GroupCalcExchange.h"

namespace korva {

// Stand-in: the summaries page of the wizard defines this with its own state once it is built.
QString gWizGroupCalcPar;

} // namespace korva
