// Opening records in the record window from a test: the window shows modally and the answer
// runs while it is shown.
#pragma once

#include "dialogs/RecordEditor.h"
#include "platform/ui/testing/Driver.h"
#include "records/RecordForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korva::testing {

// Opens the records in the record window from the caller, `first` shown first; `answer` runs while
// the window is shown and must close it.
inline void openInRecordWindow(QWidget* caller, const std::vector<int32_t>& ids, int32_t first,
    const std::function<void(RecordForm&)>& answer)
{
    bool shown = false;
    ui::testing::answerNextModal([&](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        shown = true;
        answer(*window);
    });
    QString size;
    suOpenRecordEditor(caller, ids, int32_t(ids.size()), first, size);
    EXPECT_TRUE(shown);
}

} // namespace korva::testing
