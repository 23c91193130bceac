#include "textout/TextFormulaVarMenu.h"

#include "actions/ActionLine.h"
#include "actions/EditAction.h"
#include "platform/ui/Scale.h"
#include "shell/LanguageTexts.h"

#include <QMenu>
#include <QWidget>

namespace korva {

QString tfPopupVars(QWidget& window, double x, double y)
{
    // Stand-in: the text-formula editor is not built yet. Its variable menu is offered as one
    // list of the edited script's variable names (global, static, local and defined), without
    // the built-in variables of its System submenu.
    QMenu menu(&window);
    const VarNameLists& lists = gActionEditVarNames;
    for (const StringList* list : {&lists.Globals, &lists.Statics, &lists.Locals, &lists.Defined}) {
        for (int32_t i = 0; i < list->Count && i < list->Items.size(); ++i)
            menu.addAction(list->Items[i]);
    }
    if (menu.isEmpty())
        menu.addAction(txGetText(2151, 2))->setEnabled(false);
    const QAction* chosen
        = menu.exec(window.mapToGlobal(QPoint(ui::pixelsFromTwips(x), ui::pixelsFromTwips(y))));
    return chosen && chosen->isEnabled() ? pvMakeVarRef(chosen->text()) : QString();
}

} // namespace korva
