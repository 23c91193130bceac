/*
 * Registers a special command handler that passes its expanded second argument to the document
 * reader and returns the reader's text.
 */
#include "textout/DocumentContentCommand.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/SpecialCommand.h"
#include "textout/WordDocument.h"

namespace korva {

QString actGetDocContent(ActionContext& c)
{
    return ieReadWordDocumentText(c.expanded(1));
}

void installDocumentContentCommand()
{
    registerSpecialCommand(QStringLiteral("get_doc_content"), actGetDocContent);
}

} // namespace korva
