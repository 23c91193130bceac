/*
 * Loads the table of key names into the shared actions state and builds the text of a hot key from
 * it.
 */
#include "actions/KeyNames.h"

#include "actions/ActionsState.h"
#include "actions/SequentialText.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"

#include <QFile>

namespace korva {

void pvLoadKeyNames()
{
    // Cleared before the file is opened, so a failed load leaves no names from an earlier one.
    gActionsState.keyNames.fill({});
    const QString path = gProgram.appPath + QStringLiteral("data/keys.dat");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        txLogEvent(QStringLiteral("The key names could not be read: %1: %2").arg(path, file.errorString()),
            QStringLiteral("error"));
        return;
    }
    SequentialText in(QString::fromUtf8(file.readAll()));
    while (!in.atEnd()) {
        const std::optional<int32_t> code = in.readNumber();
        const std::optional<QString> name = in.readItem();
        if (code && name && *code >= 0 && *code < keyNameSlots)
            gActionsState.keyNames[size_t(*code)] = *name;
    }
}

QString pvGetShortcutText(int32_t hotKey)
{
    QString text;
    if (hotKey & hotKeyShift)
        text += QStringLiteral("Shift+");
    if (hotKey & hotKeyCtrl)
        text += QStringLiteral("Ctrl+");
    // The mask keeps the index within 0 to 255, inside the table's 257 slots. For example, 256 +
    // 2048 + 65 gives "Shift+Ctrl+" and the name of key 65.
    return text + gActionsState.keyNames[size_t(hotKey & 0xFF)];
}

} // namespace korva
