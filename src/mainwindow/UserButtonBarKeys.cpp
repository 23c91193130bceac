/*
 * Turns key presses anywhere in the application into runs of bar items' action lines. An event
 * filter on the application object drops the presses that do not count and makes one code from the
 * key and its modifiers. The code is then tried on bars 0, 1 and 2 in that order, against the
 * shared definitions in gButtonBars. Each bar runs at most its first match, so one press can run
 * an item on several bars.
 */
#include "mainwindow/UserButtonBarKeys.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/KeyNames.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "exchange/ImportState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Keys.h"
#include "store/Database.h"

#include <QApplication>
#include <QKeyEvent>

namespace korva {

namespace {

// Runs the first matching item of one bar.
bool runHotKeyOfBar(int bar, int32_t code)
{
    const ToolbarDef& def = gButtonBars[size_t(bar)];
    // The count is clamped to the slots that exist, so a wrong count in a definition cannot index
    // past the array.
    const int count = std::clamp(int(def.ButtonCount), 0, toolbarButtonSlots);
    for (int slot = 0; slot < count; ++slot) {
        const ToolbarButton& item = def.Buttons[size_t(slot)];
        if (item.Kind != 2 && item.HotKey == code && barItemVisible(item)) {
            // Copied: the action may change the bar's definition.
            const QString action = item.Actions;
            pvRunActionLineSimple(action, gDatabase.curRecord, MainForm::loaded());
            return true;
        }
    }
    return false;
}

class HotKeyWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key travels from the focus widget to its parents: it counts once, at its first stop,
        // and a key held down counts once.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        MainForm* form = MainForm::loaded();
        // Requiring the main form to be the active window keeps keys typed in a dialog from
        // running bar items.
        if (key->isAutoRepeat() || watched != first || !form || QApplication::activeWindow() != form
            || gDbClosed != 0 || gImportSourceOpen || gProgram.progressBusy || gProgram.progressShown)
            return false;
        runBarHotKeys(barHotKeyCode(key->key(), key->modifiers()));
        return false;
    }
};


} // namespace

int32_t barHotKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    int32_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code += hotKeyShift;
    if (modifiers & Qt::ControlModifier)
        code += hotKeyCtrl;
    // With 256 for Shift and 2048 for Ctrl, Ctrl+Shift+F5 gives 2048 + 256 + 116 = 2420 if key 116
    // has a name. If the key has no name, the sum of the modifiers alone remains.
    const int16_t vk = ui::vkFromQtKey(qtKey, modifiers);
    if (vk > 0 && vk < keyNameSlots && !gActionsState.keyNames[size_t(vk)].isEmpty())
        code += vk;
    return code;
}

bool runBarHotKeys(int32_t code)
{
    // Without this check, a key that makes no code would match an item whose HotKey is 0.
    if (code == 0)
        return false;
    bool ran = runHotKeyOfBar(0, code);
    if (gButtonBars[1].ButtonCount < 1)
        return ran;
    // The call stands before "|| ran" so that it is made even when bar 0 has run an item. The
    // tests on bars 1 and 2 read the definitions as the earlier actions left them.
    ran = runHotKeyOfBar(1, code) || ran;
    if (gButtonBars[2].Shown == 0)
        return ran;
    return runHotKeyOfBar(2, code) || ran;
}

void installBarHotKeys(QObject* owner)
{
    // Each call adds a watcher, and two of them would run an item twice for one press.
    qApp->installEventFilter(new HotKeyWatcher(owner));
}

} // namespace korva
