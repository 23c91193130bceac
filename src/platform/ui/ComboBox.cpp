/*
 * A combo box that keeps "no item chosen" apart from Qt's current index. Typing sets m_edited,
 * which makes ListIndex -1 although Qt keeps its index; a change of that index clears it. Changes
 * to the list run under m_quiet, so index shifts they cause raise no Click.
 */
#include "platform/ui/ComboBox.h"

#include "platform/ui/SortedPosition.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace korva::ui {

ComboBox::ComboBox(QWidget* parent, int16_t style)
    : QComboBox(parent)
    , Control(this)
{
    setStyle(style);
    // Otherwise Qt would add typed text to the list on Enter.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::onIndexChanged);
    connect(this, &QComboBox::activated, this, &ComboBox::onActivated);
}

void ComboBox::setStyle(int16_t style)
{
    m_style = style;
    const bool editable = style != 2;
    if (editable == isEditable())
        return;
    // Becoming editable creates a new line edit, which needs its own connection; the return above
    // keeps an existing one from being connected twice. Styles 0 and 1 differ here only in the
    // stored number.
    setEditable(editable);
    if (editable)
        connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::onEdited);
}

void ComboBox::onIndexChanged()
{
    m_edited = false;
    if (!m_quiet)
        Q_EMIT Click();
}

void ComboBox::onActivated(int index)
{
    // Choosing the current item again after editing the text chooses it anew.
    if (m_edited && index == currentIndex()) {
        m_edited = false;
        Q_EMIT Click();
    }
}

void ComboBox::onEdited()
{
    m_edited = true;
    Q_EMIT Change();
}

void ComboBox::AddItem(const QString& text, int index)
{
    // Inserting above the chosen item moves Qt's index, say from 2 to 3, though the choice is the
    // same.
    QScopedValueRollback guard(m_quiet, true);
    const int before = ListIndex();
    const QString editText = isEditable() ? currentText() : QString();
    // A given index wins over Sorted. With 3 items, index 7 adds at 3.
    int at = index < 0 || index > count() ? count() : index;
    if (m_sorted && index < 0)
        at = sortedPosition(count(), [this](int i) { return itemText(i); }, text);
    insertItem(at, text);
    m_newIndex = at;
    // Qt chooses the first item put into an empty box; here nothing is chosen until someone chooses.
    if (before == -1 && currentIndex() != -1) {
        // Choosing -1 empties the edit field, so the text saved before the insertion is put back.
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(editText);
    }
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    QScopedValueRollback guard(m_quiet, true);
    const bool wasCurrent = index == currentIndex();
    removeItem(index);
    // Qt moves on to a neighbouring item when the current one goes; here the choice becomes empty
    // instead.
    if (wasCurrent)
        setCurrentIndex(-1);
}

void ComboBox::Clear()
{
    QScopedValueRollback guard(m_quiet, true);
    clear();
    if (isEditable())
        clearEditText();
    // With no item current, clearing changes no index, so onIndexChanged would not reset this.
    m_edited = false;
}

QString ComboBox::List(int index) const { return index >= 0 && index < count() ? itemText(index) : QString(); }

void ComboBox::setList(int index, const QString& text)
{
    if (index >= 0 && index < count())
        setItemText(index, text);
}

int32_t ComboBox::ItemData(int index) const
{
    return index >= 0 && index < count() ? itemData(index, Qt::UserRole).toInt() : 0;
}

void ComboBox::setItemData(int index, int32_t data)
{
    if (index >= 0 && index < count())
        QComboBox::setItemData(index, data, Qt::UserRole);
}

int ComboBox::ListIndex() const { return m_edited ? -1 : currentIndex(); }

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    if (m_edited && index == currentIndex()) {
        m_edited = false;
        Q_EMIT Click();
        return;
    }
    setCurrentIndex(index);
}

QString ComboBox::Text() const
{
    if (isEditable())
        return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void ComboBox::setText(const QString& text)
{
    if (!isEditable()) {
        // The match ignores case. A text that is not in the list gives -1, which clears the
        // choice.
        setListIndex(findText(text, Qt::MatchFixedString));
        return;
    }
    if (text == currentText())
        return;
    // setEditText does not raise textEdited, so onEdited does not run and its two steps follow
    // here. Text equal to the current item's still counts as that item chosen.
    setEditText(text);
    m_edited = currentIndex() < 0 || itemText(currentIndex()) != text;
    Q_EMIT Change();
}

} // namespace korva::ui
