// Answers for the folder and record picker (SelectRootForm), queued with the window driver:
// act on the shown picker, choose a folder or records, or cancel, as the user would.
#pragma once

#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectRootForm.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace korva::testing {

// Queues an answer for the next picker: act on it (the window is shown and set up).
inline void answerPicker(std::function<void(SelectRootForm&)> act)
{
    ui::testing::answerNextModal([act](QWidget* window) {
        auto* picker = qobject_cast<SelectRootForm*>(window);
        ASSERT_NE(picker, nullptr) << "a picker window";
        act(*picker);
    });
}

inline void chooseFolder(SelectRootForm& picker, int32_t folderId)
{
    picker.RootList->setSelectedItem(picker.RootList->Node(QStringLiteral("root") + QString::number(folderId)));
    ui::testing::click(picker.OkButt);
}

inline void cancel(SelectRootForm& picker) { ui::testing::click(picker.CancelButt); }

// Selects the rows of the records and confirms.
inline void chooseRecords(SelectRootForm& picker, std::initializer_list<int32_t> ids)
{
    grid::Grid& list = *picker.RecordList;
    list.clearSelection();
    const int idColumn = list.columnNumber(QStringLiteral("-1"));
    std::vector<int> rows;
    for (int row = 1; list.rowExists(row); ++row)
        for (const int32_t id : ids)
            if (list.cellValue(row, idColumn).toInt() == id)
                rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    list.setCurrentRow(rows.front());
    for (const int row : rows)
        list.setRowSelected(row, true);
    ui::testing::click(picker.OkButt);
}

} // namespace korva::testing
