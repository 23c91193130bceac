/*
 * Turns a list text into value and caption pairs, shows the captions in a pop-up menu or the list
 * picker, and answers the value of the chosen line. Both choosers return a zero-based index into
 * the same parsed lines, or -1, so the caller treats them alike. The menu hands its choice over
 * through the Tag of the drop-down item.
 */
#include "actionwindows/ListTextPick.h"

#include "dialogs/ListPicker.h"
#include "dialogs/SmallServices.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Menu.h"

#include <QStringList>

#include <vector>

namespace korva {

namespace {

constexpr int listTextLineLimit = 1025;

struct ListTextLine {
    QString value;
    QString caption;
};

std::vector<ListTextLine> listTextLines(const QString& listText)
{
    const QString arrow = QStringLiteral("->");
    std::vector<ListTextLine> lines;
    for (const QString& line : listText.split(QStringLiteral("\r\n"))) {
        if (lines.size() == size_t(listTextLineLimit))
            break;
        const qsizetype at = line.indexOf(arrow);
        if (at < 0) {
            lines.push_back({ line, line });
            continue;
        }
        const qsizetype captionStart = at + arrow.size();
        const qsizetype captionEnd = line.indexOf(arrow, captionStart);
        // For "12->Smith->x" the arrows are at 2 and 9, so the value is "12" and the caption
        // "Smith"; without a second arrow the length -1 takes the rest.
        lines.push_back(
            { line.left(at), line.mid(captionStart, captionEnd < 0 ? -1 : captionEnd - captionStart) });
    }
    return lines;
}

// The index of the line chosen from the main window's drop-down menu; -1 when none was.
int popupLineChoice(const std::vector<ListTextLine>& lines)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return -1;
    ui::ControlArray<ui::Menu>& items = *form->ubMenuItem;
    // Items loaded for an earlier, longer list stay in the array, so those past the last line are
    // hidden first.
    for (int16_t i = items.UBound(); i >= int16_t(lines.size()); --i)
        if (ui::Menu* item = items(i))
            item->setVisible(false);
    for (size_t i = 0; i < lines.size(); ++i) {
        ui::Menu* item = items(int16_t(i));
        if (!item)
            item = items.Load(int16_t(i));
        if (!item)
            return -1;
        item->setCaption(lines[i].caption);
        item->setTag(QStringLiteral("pvEnterVarList"));
        item->setVisible(true);
    }
    // Reset before the menu opens, so that closing it without a choice reads back -1 and not the
    // index of an earlier pick.
    form->ubDropDown->setTag(QStringLiteral("-1"));
    form->PopupMenu(form->ubDropDown);
    bool ok = false;
    const int chosen = form->ubDropDown->Tag().toInt(&ok);
    return ok && chosen >= 0 && size_t(chosen) < lines.size() ? chosen : -1;
}

// The index of the line chosen in the list picker; -1 when none was.
int pickerLineChoice(const std::vector<ListTextLine>& lines, const QString& titleText)
{
    QStringList keys, captions, icons;
    int32_t count = 0;
    // Keys count from 1: "ffff1" stands for lines[0], so an answer of 3 becomes index 2 below, and
    // 0 or less means no choice.
    for (size_t i = 0; i < lines.size(); ++i)
        suAddListItem(keys, captions, icons, count, QStringLiteral("ffff") + QString::number(i + 1),
            lines[i].caption, QStringLiteral("dbnext"));
    QString title = titleText;
    QString label;
    const qsizetype lineEnd = titleText.indexOf(QStringLiteral("\r\n"));
    if (lineEnd >= 0) {
        title = titleText.left(lineEnd);
        label = titleText.mid(lineEnd + 2).section(QStringLiteral("\r\n"), 0, 0);
    }
    const int32_t chosen = suKeyNumber(
        suPickFromList(captions, keys, icons, int16_t(count), false, QStringLiteral("-1"), title, label));
    return chosen >= 1 && size_t(chosen) <= lines.size() ? chosen - 1 : -1;
}

} // namespace

QString pvPickFromList(const QString& title, const QString& listText, const QString& mode)
{
    if (listText.isEmpty())
        return {};
    const std::vector<ListTextLine> lines = listTextLines(listText);
    // The pop-up menu has no place for the title, so it is used by the picker alone.
    const int chosen
        = mode.left(3) == QLatin1String("pop") ? popupLineChoice(lines) : pickerLineChoice(lines, title);
    return chosen < 0 ? QString() : lines[size_t(chosen)].value;
}

} // namespace korva
