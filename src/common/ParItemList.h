// A list of small records (each a parameter string) kept inside one owner parameter string under
// a key prefix P: "P_n" holds the count, "P_<i>_<key>" the entries of item i (from 0).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// The most items a list holds: its items are shown in list boxes and menus indexed by 16 bits,
// with room for a separator after the last.
inline constexpr int32_t parItemLimit = 32766;

// The list box that shows the items' names while the list is edited.
class ParItemListBox {
public:
    virtual ~ParItemListBox() = default;
    virtual void clear() = 0;
    virtual void addItem(const QString& text) = 0;
    virtual void setItemText(int32_t index, const QString& text) = 0;
    virtual void setListIndex(int32_t index) = 0;  // -1 selects nothing
};

class ParSSListClass {
public:
    int32_t ItemN = 0;

    // Reads the items stored under the prefix; entries numbered at or above the count are ignored.
    // The count is held to the items stored and to parItemLimit.
    void InitByParSS(const QString& ParSS, const QString& mPrefixSS);
    // Writes the count and every item's entries into the owner, after removing the entries the
    // owner held for items under this prefix, so a deleted or moved item leaves nothing behind.
    void ApplyToParSS(QString& ParSS) const;

    void Add(const QString& NameSS);
    void Delete(int32_t ItemI);
    void MoveUp(int32_t ItemI);
    void MoveDown(int32_t ItemI);

    // The list box is not owned; it must outlive the binding.
    void SetListBox(ParItemListBox* listBox);
    void UpdateListBox();

    QString GetPar(int32_t ItemI, const QString& ParNameSS) const;
    int32_t GetParL(int32_t ItemI, const QString& ParNameSS) const;
    void SetPar(int32_t ItemI, const QString& ParNameSS, const QString& ParValSS);

private:
    bool isItem(int32_t index) const { return index >= 0 && index < ItemN; }
    void select(int32_t index);

    QString m_prefix;  // the given prefix followed by "_"
    QStringList m_items;
    ParItemListBox* m_listBox = nullptr;
};

} // namespace korva
