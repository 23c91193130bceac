// Forms, folders and records of every value type, put into the open database through the
// store's own routines, and the values a record is expected to hold.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace korva::testing {

// The form "Item" with one field of every value type (field ids of its elements).
struct ItemForm {
    int32_t formIndex = -1;
    int32_t formId = 0;
    int32_t text = 0, memo = 0, date = 0, time = 0, number = 0, formula = 0, check = 0, combo = 0,
            link = 0, file = 0, rich = 0;
    int32_t linkList = 0; // the field of the link list of its relation to other items
};

// Adds the form and saves the forms.
ItemForm addItemForm();
// A new folder under the parent (both saved); answers its id.
int32_t addFolder(int32_t parentId, const QString& name);
// Adds count records numbered from first to the folder, in one transaction; answers their
// ids. fileElement is the stored file the file field of every record names.
std::vector<int32_t> addRecords(const ItemForm& form, int32_t folderId, int32_t first, int32_t count,
    int32_t fileElement);
// The field values record number n holds (linkTarget: the record its link names).
std::vector<std::pair<int32_t, QString>> itemValues(const ItemForm& form, int32_t n, int32_t fileElement,
    int32_t linkTarget);

} // namespace korva::testing
