// The special command's "get_doc_content": the text of a word-processor document.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// The text of the document at the path in P2 (expanded for the context record); "" after a
// failure, which the user is shown.
QString actGetDocContent(ActionContext& c);

// Enters it into the special command's table (at start-up).
void installDocumentContentCommand();

} // namespace korva
