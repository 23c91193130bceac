/*
 * Implements EditionLink by passing designer commands to dmHandleCommand, through one stateless
 * object created on first use.
 */
#include "dialogs/EditionWindows.h"

#include "dialogs/DesignerEntry.h"

namespace korva {

namespace {

class EditionWindows final : public EditionLink {
public:
    void designerCommand(const QString& command) override { dmHandleCommand(command); }
};

} // namespace

EditionLink& editionWindows()
{
    static EditionWindows link;
    return link;
}

} // namespace korva
