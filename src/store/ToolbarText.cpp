/*
 * Turns a toolbar into one text and back. The text holds the version, the button count and then a
 * fixed run of fields for each button. Reader and writer share that field order, so a change to
 * one needs the same change in the other.
 */
#include "store/ToolbarText.h"

#include "base/TextCodec.h"
#include "common/SafeVal.h"
#include "store/DbHead.h"
#include "store/NewObjects.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

int16_t wholeNumber(const QString& field) { return int16_t(std::lround(mathSafeVal(field, true))); }

} // namespace

bool glUnpackToolbar(const QString& text, ToolbarDef& bar)
{
    // Filled in place of bar, which is assigned only once everything has been read.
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
        // Two fields stand before the buttons: in version 2 the second button starts at field 9,
        // in version 1 at field 8.
        const int b = 2 + stride * i;
        ToolbarButton& button = read.Buttons[size_t(i)];
        bool hotKeyRead = false;
        button.HotKey = fields.value(b + 2).toShort(&hotKeyRead);
        // A missing field fails here too, so a text that ends before a button's hot key is
        // refused.
        if (!hotKeyRead)
            return false;
        button.Actions = txDecodeString(fields.value(b));
        button.Caption = fields.value(b + 1);
        button.IconKey = fields.value(b + 3);
        button.PopupText = fields.value(b + 4);
        button.Kind = wholeNumber(fields.value(b + 5));
        // Version 1 has no such field: b + 6 would be the next button's actions.
        if (version != 1)
            button.Params = txDecodeString(fields.value(b + 6));
    }
    bar = read;
    return true;
}

QString glPackToolbar(const ToolbarDef& bar)
{
    const QChar end(5);
    // The clamped count is both written and walked, so the announced number matches the buttons
    // that follow.
    const int count = std::clamp(int(bar.ButtonCount), 0, toolbarButtonSlots);
    QString text = QStringLiteral("2") + end + QString::number(count) + end;
    for (int i = 0; i < count; ++i) {
        const ToolbarButton& button = bar.Buttons[size_t(i)];
        for (const QString& field : {txEncodeString(button.Actions), button.Caption, QString::number(button.HotKey),
                 button.IconKey, button.PopupText, QString::number(button.Kind), txEncodeString(button.Params)})
            text += field + end;
    }
    return text;
}

} // namespace korva
