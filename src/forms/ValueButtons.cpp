#include "forms/ValueButtons.h"

#include "forms/ElementControls.h"
#include "platform/ui/PictureBox.h"
#include "store/FieldText.h"
#include "store/FormDef.h"

namespace korva {

// Stand-in: the caption is printed on the button's face; the drawn button comes with the value
// buttons.
void frSetButtonCaption(QWidget* window, int16_t controlIndex, const QString& caption)
{
    auto* button = dynamic_cast<ui::PictureBox*>(frGetObj(window, ElValueButton, controlIndex));
    if (!button)
        return;
    button->setTag(caption);
    button->Cls();
    button->setCurrentX(60);
    button->setCurrentY(30);
    button->Print(caption);
}

// Stand-in: the linked record's field is shown as text.
void frShowLinkedFieldOnButton(
    QWidget* window, const RecordData& linked, int32_t fieldId, int16_t controlIndex)
{
    frSetButtonCaption(window, controlIndex, qeFieldText(linked, fieldId, false, false, QString()));
}

// Stand-in: the value buttons' commands, menus and focus mark are not built yet; their events
// change nothing.
void elsValueButtClick(QWidget*, RecordData&, int16_t) { }
void elsValueButtAction(QWidget*, RecordData&, int16_t, int16_t, int16_t, int16_t) { }
void elsValueButtGotFocus(QWidget*, RecordData&, int16_t) { }
void elsValueButtLostFocus(QWidget*, RecordData&, int16_t) { }
void elsValueButtKeyDown(QWidget*, RecordData&, int16_t, int16_t, int16_t) { }
void elsValueButtKeyUp(QWidget*, RecordData&, int16_t, int16_t, int16_t) { }
void elsValueButtMouseDown(int16_t, QWidget*, RecordData&, int16_t, int16_t, double, double) { }

} // namespace korva
