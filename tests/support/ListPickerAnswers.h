// Answers for the shared list picker (the selection window) in the typed-value tests: what it
// showed, and the row chosen as a user would.
#pragma once

#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "tableview/IconList.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace korva::testing {

// What the list picker showed.
struct ShownList {
    QString title, label, currentKey;
    QStringList keys, captions;
};

inline ShownList shownList(SelectFieldForm& picker)
{
    ShownList shown { picker.Caption(), picker.Label1->Caption(), iconListCurrentKey(*picker.lv2), {}, {} };
    for (int row = 1; picker.lv2->rowExists(row); ++row) {
        shown.keys << picker.lv2->rowKey(row);
        shown.captions << picker.lv2->cellText(row, iconListTextColumn);
    }
    return shown;
}

// Answers the next list picker: keeps what it showed, then chooses the key ("" cancels).
inline void answerList(const QString& key, ShownList* shown = nullptr, const QString& screenshot = {})
{
    ui::testing::answerNextModal([key, shown, screenshot](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the list picker";
        if (shown)
            *shown = shownList(*picker);
        if (!screenshot.isEmpty())
            ui::testing::screenshot(picker, screenshot);
        if (key.isEmpty()) {
            ui::testing::click(picker->CancelButt);
            return;
        }
        if (picker->mode() == QLatin1String("actions")) {
            // The picture list of a long command list: the item is clicked where it is drawn.
            const int headers = picker->lv2->headerRowCount();
            for (int index = 0; index < int(picker->ItemRects.size()); ++index) {
                if (picker->lv2->rowKey(picker->lv2->rowAtPosition(headers + index)) == key) {
                    const QPointF centre = picker->ItemRects[size_t(index)].center() / ui::twipsPerPixel;
                    ui::testing::click(picker->ActPic, centre.toPoint());
                }
            }
            ASSERT_GE(picker->PickedIndex, 0) << "no item of the picture list has the key";
            ui::testing::click(picker->OkButt);
            return;
        }
        for (int row = 1; picker->lv2->rowExists(row); ++row)
            if (picker->lv2->rowKey(row) == key)
                picker->lv2->setCurrentRow(row);
        ASSERT_EQ(iconListCurrentKey(*picker->lv2), key);
        ui::testing::click(picker->OkButt);
    });
}

} // namespace korva::testing
