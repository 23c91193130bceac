// The one table-style editor window of the program and its opening for the launcher.
#pragma once

namespace korva {

struct TableStyleRequest;
class tsForm;

// Created on first use and kept loaded (only hidden) until the program ends.
tsForm& sharedTableStyleForm();

// Sets the editor up for the request, shows it modally and answers whether it was confirmed;
// the request's style then holds the edited style ("delete" when the user deleted it).
bool openTableStyleWindow(TableStyleRequest& request);

// Installs openTableStyleWindow as the launcher's table-style window (at program start).
void installTableStyleWindow();

} // namespace korva
