// The entry into the form designer: the commands the edition's "designer" event carries, and
// opening the designer over the main window.
#pragma once

#include <QString>

namespace korva {

class DesignerForm;

// "designerPrepareEditMode" opens the form designer; any other command does nothing.
void dmHandleCommand(const QString& command);

// Opens the form designer modally, when the database is used alone, the user is an
// administrator and the main window can leave its record. When the designer closes,
// everything is saved and the folder that was shown is shown again with the changed forms.
void dmOpenFormDesigner();

// Readies the designer window for showing: builds the current form on its canvas, selects the
// form and fills the panel, the forms tree and the rich-text tool bar lists.
void dmPrepareDesigner(DesignerForm& designer);

// The Editor menu's designer item and the action that opens the designer: the record windows
// are marked for rebuilding and the edition's "designer" event is fired.
void suOpenFormDesigner();

} // namespace korva
