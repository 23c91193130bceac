/*
 * Answers with the text ieReadWordDocumentText reads for the expanded parameter P2.
 */
#include "actions/commands/DocumentContentCommand.h"

#include "actions/ActionExecutor.h"
#include "textout/WordDocument.h"

namespace korva {

QString actGetDocContent(ActionContext& c)
{
    return ieReadWordDocumentText(c.expanded(1));
}

} // namespace korva
