#include "common/ParItemList.h"

#include "common/BeepLink.h"
#include "common/ParamString.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// The item number i when the key is prefix + i + "_" + rest, with i written as decimal text
// exactly as it is stored (no sign, no leading zeros); -1 otherwise.
int32_t itemNumberOf(const QString& key, const QString& prefix, qsizetype& restStart)
{
    if (!key.startsWith(prefix))
        return -1;
    const qsizetype digits = prefix.size();
    const qsizetype underscore = key.indexOf(u'_', digits);
    if (underscore <= digits || underscore - digits > 9)
        return -1;
    const QStringView number = QStringView(key).mid(digits, underscore - digits);
    bool ok = false;
    const int32_t i = number.toInt(&ok);
    if (!ok || i < 0 || QString::number(i) != number)
        return -1;
    restStart = underscore + 1;
    return i;
}

} // namespace

void ParSSListClass::InitByParSS(const QString& ParSS, const QString& mPrefixSS)
{
    m_prefix = mPrefixSS + u'_';
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(ParSS, keys, values, count);
    std::vector<int32_t> itemOfEntry(size_t(count), -1);
    std::vector<qsizetype> restOfEntry(size_t(count), 0);
    int32_t stored = 0;
    for (int32_t e = 0; e < count; ++e) {
        itemOfEntry[size_t(e)] = itemNumberOf(keys.at(e), m_prefix, restOfEntry[size_t(e)]);
        stored = std::max(stored, itemOfEntry[size_t(e)] + 1);
    }
    // The count sizes the list only as far as the owner holds items: a damaged count (40000 in a
    // form with two menu entries) would otherwise allocate and list empty items by the thousand.
    // Trailing items that hold nothing at all are the only ones it leaves out.
    ItemN = std::clamp<int32_t>(ParGetNum(ParSS, m_prefix + u'n'), 0, std::min(stored, parItemLimit));
    m_items = QStringList(ItemN, QString());
    for (int32_t e = 0; e < count; ++e) {
        const int32_t i = itemOfEntry[size_t(e)];
        if (isItem(i))
            ParSet(m_items[i], keys.at(e).mid(restOfEntry[size_t(e)]), values.at(e));
    }
}

void ParSSListClass::ApplyToParSS(QString& ParSS) const
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(ParSS, keys, values, count);
    bool stale = false;
    for (int32_t e = 0; e < count && !stale; ++e) {
        qsizetype restStart = 0;
        stale = itemNumberOf(keys.at(e), m_prefix, restStart) >= 0;
    }
    if (stale) {
        // Rebuilt entry by entry (not through ParSet) so that duplicate keys keep their values.
        QString kept(QChar(7));
        for (int32_t e = 0; e < count; ++e) {
            qsizetype restStart = 0;
            if (itemNumberOf(keys.at(e), m_prefix, restStart) < 0)
                kept += QChar(6) + keys.at(e) + QChar(7) + values.at(e) + QChar(7);
        }
        ParSS = kept;
    }

    ParSet(ParSS, m_prefix + u'n', QString::number(ItemN));
    for (int32_t i = 0; i < ItemN; ++i) {
        ParSplit(m_items.at(i), keys, values, count);
        const QString itemPrefix = m_prefix + QString::number(i) + u'_';
        for (int32_t e = 0; e < count; ++e)
            ParSet(ParSS, itemPrefix + keys.at(e), values.at(e));
    }
}

void ParSSListClass::Add(const QString& NameSS)
{
    QString item;
    ParSet(item, QStringLiteral("name"), NameSS);
    m_items.append(item);
    ++ItemN;
    UpdateListBox();
    select(ItemN - 1);
}

void ParSSListClass::Delete(int32_t ItemI)
{
    if (ItemI < 0) {
        beepLink().beep();
        return;
    }
    if (!isItem(ItemI))
        return;
    m_items.removeAt(ItemI);
    --ItemN;
    UpdateListBox();
    select(ItemN == 0 ? -1 : std::min(ItemI, ItemN - 1));
}

void ParSSListClass::MoveUp(int32_t ItemI)
{
    if (ItemI < 1 || !isItem(ItemI))
        return;
    m_items.swapItemsAt(ItemI - 1, ItemI);
    UpdateListBox();
    select(ItemI - 1);
}

void ParSSListClass::MoveDown(int32_t ItemI)
{
    if (!isItem(ItemI) || ItemI == ItemN - 1)
        return;
    m_items.swapItemsAt(ItemI, ItemI + 1);
    UpdateListBox();
    select(ItemI + 1);
}

void ParSSListClass::SetListBox(ParItemListBox* listBox)
{
    m_listBox = listBox;
    UpdateListBox();
    if (ItemN > 0)
        select(0);
}

void ParSSListClass::UpdateListBox()
{
    if (!m_listBox)
        return;
    m_listBox->clear();
    for (const QString& item : std::as_const(m_items))
        m_listBox->addItem(ParGet(item, QStringLiteral("name")));
}

QString ParSSListClass::GetPar(int32_t ItemI, const QString& ParNameSS) const
{
    return ParGet(isItem(ItemI) ? m_items.at(ItemI) : QString(), ParNameSS);
}

int32_t ParSSListClass::GetParL(int32_t ItemI, const QString& ParNameSS) const
{
    return ParGetNum(isItem(ItemI) ? m_items.at(ItemI) : QString(), ParNameSS);
}

void ParSSListClass::SetPar(int32_t ItemI, const QString& ParNameSS, const QString& ParValSS)
{
    if (!isItem(ItemI))
        return;
    ParSet(m_items[ItemI], ParNameSS, ParValSS);
    if (ParNameSS == u"name" && m_listBox)
        m_listBox->setItemText(ItemI, ParValSS);
}

void ParSSListClass::select(int32_t index)
{
    if (m_listBox)
        m_listBox->setListIndex(index);
}

} // namespace korva
