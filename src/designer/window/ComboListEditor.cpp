// The item list of a combo element: its own list, or the sub-lists of a combo whose items
// depend on the value of another combo ("base_on"), edited one at a time or together as one
// text; and the choice of where the list comes from.
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerState.h"
#include "designer/model/ElementCreation.h"
#include "designer/model/PanelLoad.h"
#include "dialogs/ListPicker.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"

namespace korva {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString subListPrefix = QStringLiteral("liststr_");

bool isHeaderLine(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1String("::")) && t.endsWith(QLatin1String("::"));
}

} // namespace

void DesignerForm::EditComboList()
{
    if (gDesignerState.propElementIndex < 0 || gDesignerState.propFormIndex < 0)
        return;
    FormDef& form = formAt(gDesignerState.propFormIndex);
    if (gDesignerState.propElementIndex >= form.ElementCount)
        return;
    ElementDef& combo = form.Elements[size_t(gDesignerState.propElementIndex)];
    if (combo.Kind != ElCombo)
        return;
    QString& params = combo.Params;
    const int32_t type = int32_t(mathSafeVal(ParGet(params, QStringLiteral("combo_type")), false));
    if (type == 0) {
        ParSet(params, QStringLiteral("liststr"),
            suEditListText(ParGet(params, QStringLiteral("liststr")), CEditList->Caption()));
        return;
    }
    if (type != 1)
        return;
    const int16_t base
        = frElementIndex(int32_t(mathSafeVal(ParGet(params, QStringLiteral("base_on")), false)), form);
    if (base < 0)
        return;
    const QString sourceList = ParGet(form.Elements[size_t(base)].Params, QStringLiteral("liststr"));
    const QString whole = txGetText(5490, 1);
    const QString line = suPickLine(whole + crlf + sourceList, txGetText(5490, 0) + QStringLiteral("..."));
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1") || line.isEmpty())
        return;
    if (line != whole) {
        const QString key = subListPrefix + line;
        ParSet(
            params, key, suEditListText(ParGet(params, key), txGetText(5490, 0) + QLatin1Char(' ') + line));
        return;
    }
    const QString text = suEditListText(ComboBaseOnConvertToOld(sourceList, params), whole);
    ComboBaseOnConvertToNew(text, params);
}

QString DesignerForm::ComboBaseOnConvertToOld(const QString& sourceList, QString& params)
{
    QString result;
    for (const QString& item : sourceList.split(crlf)) {
        if (!result.isEmpty())
            result += crlf;
        result += QStringLiteral("::") + item + QStringLiteral("::") + crlf
            + ParGet(params, subListPrefix + item);
    }
    return result;
}

// An item whose block was emptied stores its empty sub-list, so that deleting an item's lines
// clears them; a block that already matches the stored sub-list is not written again, which
// leaves an item without a sub-list without a key.
void DesignerForm::ComboBaseOnConvertToNew(const QString& text, QString& params)
{
    QString item;
    QString block;
    bool inBlock = false; // a header was read, or lines stood before the first one
    const auto flush = [&]() {
        const QString key = subListPrefix + item;
        if (inBlock && ParGet(params, key) != block)
            ParSet(params, key, block);
    };
    const QString closed = text + crlf + QStringLiteral("::::");
    for (const QString& line : closed.split(crlf)) {
        if (isHeaderLine(line)) {
            flush();
            item = line.trimmed();
            glReplaceNoCase(item, QStringLiteral("::"), QString(), false);
            block.clear();
            inBlock = true;
            continue;
        }
        if (block.isEmpty() && line.isEmpty())
            continue;
        block += (block.isEmpty() ? QString() : crlf) + line;
        inBlock = true;
    }
}

void DesignerForm::CEditList_Click()
{
    EditComboList();
}

void DesignerForm::CInitCombo_Click()
{
    if (glAskComboSource(gDesignerState.propElementIndex))
        edLoadPropertyPanel();
}

} // namespace korva
