// The main window's HTML timer: serves the action requests that links of the HTML pages leave
// in the folder view and the folder tree's view.
#pragma once

namespace korva {

class MainForm;
struct HtmlRequest;

// One tick: asks both views for their request (each read and cleared in one step of the page)
// and, once both answered, serves the folder view's request first, then the tree view's.
void htmlRequestTick(MainForm& form);

// Runs one request: "run_query" the saved query, "select_root" the folder, any other name the
// user functions of that name with the parameters in their variables.
void runHtmlRequest(const HtmlRequest& request, MainForm& form);

} // namespace korva
