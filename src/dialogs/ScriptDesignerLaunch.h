// Opening the database's script designer.
#pragma once

namespace korva {

// The database script designer.
void suOpenScriptDesigner();

} // namespace korva
