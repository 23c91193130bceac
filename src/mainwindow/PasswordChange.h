// The logged-in user changing their own password from the database-options menu.
#pragma once

namespace korva {

// Asks the logged-in user for the present and the new password and keeps the new one's
// verifier with the database's users; a client hands the verifier to its server. Nothing
// changes and nothing is sent when the user cancels or a check fails, or when nobody is
// logged in.
void changeOwnPassword();

} // namespace korva
