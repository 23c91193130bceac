#include "textout/TextFormulaVarMenu.h"

#include "platform/ui/Menu.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "textout/TextFormulaForm.h"

#include <QWidget>

namespace korva {

QString tfPopupVars(QWidget& window, double x, double y, bool systemVars)
{
    TFForm& editor = gTFForm();
    editor.Init(QString(), -1, QString());
    // The chosen reference goes into a box of our own, whole, from where it is answered.
    ui::TextBox chosen;
    editor.SetTextOutObj(chosen, 0);
    editor.mnuInsVarS->setVisible(systemVars);
    editor.mnuInsVar->popup(window.mapToGlobal(QPoint(ui::pixelsFromTwips(x), ui::pixelsFromTwips(y))));
    editor.mnuInsVarS->setVisible(true);
    return chosen.Text();
}

} // namespace korva
