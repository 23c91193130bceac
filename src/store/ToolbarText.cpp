#include "store/ToolbarText.h"

#include "common/SafeVal.h"
#include "shell/TextCodec.h"
#include "store/DbHead.h"
#include "store/NewObjects.h"

#include <QStringList>

#include <cmath>

namespace korva {

namespace {

int16_t wholeNumber(const QString& field) { return int16_t(std::lround(mathSafeVal(field, true))); }

} // namespace

bool glUnpackToolbar(const QString& text, ToolbarDef& bar)
{
    ToolbarDef read;
    if (text.isEmpty()) {
        read.ButtonCount = 1;
        neInitDefaultButton(read.Buttons[0]);
        bar = read;
        return true;
    }
    const QStringList fields = text.split(QChar(5));
    const int16_t version = wholeNumber(fields.value(0));
    const int16_t count = wholeNumber(fields.value(1));
    if (count < 0 || count > toolbarButtonSlots)
        return false;
    const int stride = version == 1 ? 6 : 7;
    read.ButtonCount = count;
    for (int i = 0; i < count; ++i) {
        const int b = 2 + stride * i;
        ToolbarButton& button = read.Buttons[size_t(i)];
        bool hotKeyRead = false;
        button.HotKey = fields.value(b + 2).toShort(&hotKeyRead);
        if (!hotKeyRead)
            return false;
        button.Actions = txDecodeString(fields.value(b));
        button.Caption = fields.value(b + 1);
        button.IconKey = fields.value(b + 3);
        button.PopupText = fields.value(b + 4);
        button.Kind = wholeNumber(fields.value(b + 5));
        if (version != 1)
            button.Params = txDecodeString(fields.value(b + 6));
    }
    bar = read;
    return true;
}

} // namespace korva
