#include "shell/WindowLinks.h"

#include "actions/ActionDialogsLink.h"
#include "actions/RecordViewsLink.h"
#include "actionwindows/ActionDialogsWindows.h"
#include "mainwindow/RecordViewsWindows.h"

namespace korva {

void installWindowLinks()
{
    setActionDialogsLink(&actionDialogsWindows());
    setRecordViewsLink(&recordViewsWindows());
}

} // namespace korva
