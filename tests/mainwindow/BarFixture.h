// The main window with its user-button bars, items made in code and a test action that notes
// which item ran.
#pragma once

#include "store/DbHead.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace korva {
class MainForm;
}

namespace korva::testing {

// Pixels as twips (15 a pixel).
constexpr int px(int pixels) { return pixels * 15; }

// An item: Kind 0 button, 1 drop-down item, 2 separator. Its action notes `ran` in ranItems().
ToolbarButton barItem(const QString& caption, int16_t kind = 0, const QString& ran = {});
// An item only the members of group 7 may see.
ToolbarButton hiddenItem(const QString& caption, int16_t kind = 0);
ToolbarDef barOf(std::initializer_list<ToolbarButton> items);

// What the items' actions noted, in order.
QStringList& ranItems();
// Enters the items' action in the action language; ranItems() starts empty.
void registerBarTestAction();

class BarFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Puts the definition on the bar and lays it out.
    void showBar(int bar, const ToolbarDef& def);
    // The colour the visible bar shows at a point (pixels of the bar).
    int32_t shownColor(int bar, int x, int y);

    MainForm* form = nullptr;
};

} // namespace korva::testing
