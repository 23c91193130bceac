/*
 * Collects the catalogue commands of one category and lets the shared SelectFieldForm window
 * choose among them. The answer travels through that window: its Tag holds the chosen code, and
 * "1" in its CancelButt's Tag means cancelled. As the window is shared, its size and state are put
 * back on leaving.
 */
#include "dialogs/ActionCommandPicker.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "base/LanguageTexts.h"
#include "dialogs/ListPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "records/SelectFieldForm.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>

namespace korva {

namespace {

// Beyond this many commands the chooser shows them as the picture list, in a large window.
constexpr int pictureListFrom = 21;
constexpr double pictureListWidth = 10000;
constexpr double pictureListHeight = 7400;
constexpr double pictureListScreenShare = 0.9;
// The size the window goes back to when it was minimised or maximised before.
constexpr double restoredWidth = 4000;
constexpr double restoredHeight = 6000;

} // namespace

QString suPickActionCommand(const QString& code, QString& category)
{
    if (category.isEmpty()) {
        // The category found here also goes back to the caller; a code missing from the catalogue
        // gives "b".
        const int16_t found = pvFindActionCode(code);
        category = found < 0 ? QStringLiteral("b") : gActionsState.actionCommands[size_t(found)].Group;
    }
    const QString title = txGetText(504, category.startsWith(u'v') ? 3 : 0);

    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    for (const ActionCommandDef& command : gActionsState.actionCommands) {
        if (command.Group == category && !command.Separator)
            suAddListItem(keys, captions, icons, count, command.Code, command.DisplayText.mid(5),
                pvGetActionCategoryIcon(command.DisplayText));
    }

    SelectFieldForm& window = gSelectFieldForm();
    const bool normalBefore = !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    const double widthBefore = normalBefore ? window.Width() : restoredWidth;
    const double heightBefore = normalBefore ? window.Height() : restoredHeight;
    // Runs after the return value has been built. The window is made normal first, so that the
    // sizes set next apply to a normal window.
    const auto restore = qScopeGuard([&] {
        window.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        window.setWidth(widthBefore);
        window.setHeight(heightBefore);
    });

    // A single command is taken without asking: the tags are set as a confirmed choice would leave
    // them, so the return below serves both ways.
    if (count == 1) {
        window.CancelButt->setTag(QString());
        window.setTag(keys[0]);
    } else {
        const bool pictureList = count >= pictureListFrom;
        if (pictureList) {
            window.setWindowState(Qt::WindowNoState);
            // A screen 9600 twips wide gives 8640; one of 12000 would give 10800 and is held at
            // 10000.
            const double width = std::min(pictureListWidth, ui::Screen::Width() * pictureListScreenShare);
            window.setWidth(width);
            window.setHeight(pictureListHeight);
            window.Move((ui::Screen::Width() - width) / 2, (ui::Screen::Height() - pictureListHeight) / 2);
        }
        window.IsActions = pictureList;
        const auto actionsOff = qScopeGuard([&window] { window.IsActions = false; });
        suPickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)), false, code, title,
            QString());
    }
    return window.CancelButt->Tag() == QStringLiteral("1") ? code : window.Tag();
}

} // namespace korva
