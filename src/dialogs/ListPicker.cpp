/*
 * Runs the modal questions that share the one SelectFieldForm: a list or check list, a multi-line
 * text and a field map. Each prepares the window and then hands it a mode word through
 * activateFormWithTag; a list's answer comes back in the window's Tag, an edited text in ListText,
 * and a CancelButt Tag of "1" means cancelled. As the window is shared, a question that needs it
 * while it is visible is refused before it is filled. suPickFromList can also answer from a
 * recording without opening the window, and suPickLine is built on it.
 */
#include "dialogs/ListPicker.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "dialogs/FormActivation.h"
#include "dialogs/PickerPlacement.h"
#include "dialogs/SmallServices.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "records/FieldMap.h"
#include "records/RecordsState.h"
#include "records/SelectFieldForm.h"
#include "store/MenuIcons.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace korva {

namespace {

const QChar checkListMark(8);
const QString pickerLineBreak = QStringLiteral("\r\n");
const QString cancelledAnswer = QStringLiteral("canc");
constexpr double pickerLeastWidth = 1000;
constexpr double pickerScreenReserve = 2000;

QString listEntry(const QStringList& list, int i) { return i < list.size() ? list[i] : QString(); }

void fillCheckList(SelectFieldForm& window, const QStringList& captions, const QStringList& keys, int16_t count)
{
    grid::Grid& grid = *window.ListGrid;
    tsSetupCheckList(grid);
    grid::CellStyle fixedBack;
    fixedBack.backColor = QColor(220, 220, 220);
    grid::CellStyle fixedText = fixedBack;
    fixedText.foreColor = QColor(150, 150, 150);
    for (int i = 0; i < count; ++i) {
        const QString caption = listEntry(captions, i);
        // Chr(8), then "2", then "Name" gives state 2 and the text "Name"; a missing or
        // non-numeric digit gives 0, unchecked.
        const int state = caption.mid(1, 1).toInt();
        const int row = grid.appendRow(QVariantList{state, caption.mid(2), listEntry(keys, i), i});
        if (state == 2) {
            // A fixed row is stored as 1, the same value as an ordinary checked row, and its state
            // cell is then locked.
            grid.setCellValue(row, checkListStateColumn, 1);
            grid.setCellReadOnly(row, checkListStateColumn, true);
            grid.setCellStyle(row, checkListStateColumn, fixedBack);
            grid.setCellStyle(row, checkListTextColumn, fixedText);
        }
    }
}

void fillIconList(SelectFieldForm& window, const QStringList& captions, const QStringList& keys,
    const QStringList& icons, int16_t count, const QString& currentKey)
{
    grid::Grid& grid = *window.lv2;
    window.setFont(grid.font());
    tsSetupIconList(grid, 1.6, QString());
    for (int i = 0; i < count; ++i) {
        const QString key = listEntry(keys, i);
        suEnsureMenuIcon(listEntry(icons, i));
        const int row = tsAddIconListRow(grid, key, listEntry(captions, i), listEntry(icons, i));
        // The first row is a fallback that a row with currentKey replaces; with duplicate keys the
        // last match stays current.
        if (i == 0 || key == currentKey)
            grid.setCurrentRow(row);
    }
    if (grid.currentRow() > 0)
        grid.ensureVisible(grid.currentRow());
}

// At least the least width, and no wider than the screen less its reserve.
void widenNarrowWindow(SelectFieldForm& window)
{
    if (window.Width() >= pickerLeastWidth)
        return;
    // The screen limit takes effect only below a width of 3000 twips: at 2800 the window gets 2800
    // - 2000 = 800.
    double width = pickerLeastWidth;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, ui::twipsFromPixels(screen->geometry().width()) - pickerScreenReserve);
    window.setWidth(width);
}

} // namespace

QString suPickFromList(QStringList& captions, QStringList& keys, QStringList& icons, int16_t count, bool several,
    const QString& currentKey, const QString& title, const QString& label)
{
    Q_UNUSED(several);
    SelectFieldForm& window = gSelectFieldForm();
    count = std::max<int16_t>(count, 0);
    if (count == 0) {
        window.setTag(currentKey);
        suMsgBox(glFillPlaceholder(txGetText(513, 0), title), MsgBoxOkOnly | MsgBoxExclamation);
        return currentKey;
    }
    if (ieAnswerReplay(QStringLiteral("list"))) {
        // A cancelled choice was recorded as "canc" and the result: it replays as cancelled.
        const bool cancelled = gReplayAnswer.startsWith(cancelledAnswer);
        // A recorded "canck5" gives the result "k5" and marks the cancel, so callers that test
        // CancelButt's Tag for "1" still see a cancelled choice.
        const QString result = cancelled ? gReplayAnswer.mid(cancelledAnswer.size()) : gReplayAnswer;
        window.setTag(result);
        window.CancelButt->setTag(cancelled ? QStringLiteral("1") : QString());
        return result;
    }
    // Tested before the set-up: the open window, its list and its answer belong to its caller.
    if (window.isVisible()) {
        suMsgBox(QStringLiteral("SelectFieldForm Already Shown"), MsgBoxOkOnly | MsgBoxExclamation);
        return currentKey;
    }

    window.setTag(currentKey);
    window.setCaption(title.isEmpty() ? txGetText(1095, 0) : title);
    window.Label1->setCaption(label);
    QString mode;
    if (!captions.isEmpty() && captions[0].startsWith(checkListMark)) {
        fillCheckList(window, captions, keys, count);
        // resize cuts or pads the caller's keys to count entries, so the Tag preset from them
        // matches the rows in the grid.
        keys.resize(count);
        window.setTag(keys.join(pickerLineBreak));
        mode = QStringLiteral("checks");
    } else {
        fillIconList(window, captions, keys, icons, count, currentKey);
        mode = QStringLiteral("list");
    }
    suPlacePickerWindow(&window);
    widenNarrowWindow(window);
    // Returns before the recording step, so a question that could not be put leaves no answer to
    // replay.
    if (!activateFormWithTag(window, mode))
        return currentKey;
    const QString result = window.Tag();
    const bool cancelled = window.CancelButt->Tag() == QLatin1String("1");
    ieAnswerRecord(QStringLiteral("list"), window.Caption(), cancelled ? cancelledAnswer + result : result);
    return result;
}

QString suPickLine(const QString& text, const QString& title)
{
    if (text.isEmpty()) {
        suMsgBox(txGetText(5480, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return {};
    }
    // split keeps empty lines, so the number in a key is also the line's index in lines.
    const QStringList lines = text.split(pickerLineBreak);
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    suSizeListArrays(keys, captions, icons, int32_t(lines.size()), false);
    for (const QString& line : lines)
        suAddListItem(keys, captions, icons, count, QStringLiteral("ffff") + QString::number(count), line,
            QStringLiteral("dbnext"));
    // The key ffff-1 belongs to no line, so the first row starts as the current one and a cancel
    // picks no line. Entries past 32767 are not offered, as the count is an int16_t.
    const QString answer = suPickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)), false,
        QStringLiteral("ffff-1"), title, QString());
    const int32_t index = suKeyNumber(answer);
    return index >= 0 && index < lines.size() ? lines[index] : QString();
}

QString suEditListText(const QString& text, const QString& label)
{
    SelectFieldForm& window = gSelectFieldForm();
    if (window.isVisible()) {
        suMsgBox(QStringLiteral("SelectFieldForm Already Shown"), MsgBoxOkOnly | MsgBoxExclamation);
        return text;
    }
    QString caption = txGetText(499, 5);
    // Drops the last character of the language text, whatever it is.
    caption.chop(1);
    window.setCaption(caption);
    window.Label1->setCaption(label);
    suPlacePickerWindow(&window);
    window.ListText->setText(text);
    if (!activateFormWithTag(window, QStringLiteral("text")))
        return text;
    // ListText may hold edits even after a cancel, so the text as given is returned instead.
    return window.CancelButt->Tag() == QStringLiteral("1") ? text : window.ListText->Text();
}

void suMapFormFields(const FormDef& source, const FormDef& target, bool sameForm)
{
    SelectFieldForm& window = gSelectFieldForm();
    if (window.isVisible()) {
        suMsgBox(QStringLiteral("SelectFieldForm Already Shown"), MsgBoxOkOnly | MsgBoxExclamation);
        window.CancelButt->setTag(QStringLiteral("1"));
        return;
    }
    // The forms travel through shared state because activateFormWithTag takes only the window and
    // a mode, so they must be set before it is called.
    gRecordsState.fieldMapForms[0] = source;
    gRecordsState.fieldMapForms[1] = target;
    gRecordsState.fieldMapByPosition = sameForm;
    window.setCaption(txGetText(795, 0));
    window.Label1->setCaption(QString());
    // The function returns nothing, so a dialog that failed to activate is reported as cancelled.
    if (!activateFormWithTag(window, fieldMapMode()))
        window.CancelButt->setTag(QStringLiteral("1"));
}

int16_t suListItemIndex(const QString& list, const QString& item)
{
    // Splitting an empty list would give one empty part, and an empty item would then match at 0.
    if (list.isEmpty())
        return -1;
    const QString wanted = item.toLower();
    const QStringList parts = list.split(u';');
    // The first match wins and parts are not trimmed: "Red;Blue;blue" with "BLUE" gives 1, "a; b"
    // with "b" gives -1. The bound keeps the index within int16_t.
    for (qsizetype i = 0; i < parts.size() && i <= INT16_MAX; ++i) {
        if (parts[i].toLower() == wanted)
            return int16_t(i);
    }
    return -1;
}

} // namespace korva
