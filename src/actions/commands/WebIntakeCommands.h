// The actions that bring text from outside into a script or the database: a web page read as
// text or parsed into records, an HTTP request with form data, and mails parsed into records.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "get_web" and "import_web": P1 the address (expanded), P2 "txt" to take the tags out, P3 "wb1"
// to load the page in the hidden browser (else it is read directly). "get_web" answers the text,
// "import_web" parses it into records with the parser whose keywords match; "0" when the page
// gave nothing, and always for "import_web".
QString actGetWeb(ActionContext& context);
// P1 the address, P2 the form data (both expanded; "" posts nothing): the page's HTML as the
// hidden browser got it, "" when it did not load in time.
QString actHttpRequest(ActionContext& context);

} // namespace korva
