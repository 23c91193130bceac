// Folder > Sort... on the main window: the sort dialog opens on the shown form (preset with the
// last sort made for it), and its answer orders the shown folder's records; Cancel leaves them.
#include "OpenWindowFixture.h"
#include "support/QStringPrinting.h"

#include "folderview/FolderShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/SortForm.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordData.h"

#include <QAction>

#include <functional>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

class FolderSort : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        formId = formAt(0).Id;
        mainField = formAt(0).MainFieldId;
        folder = addFolder(mainFolderId, QStringLiteral("Tools"));
        for (const char* name : {"Hammer", "Saw", "Drill"})
            ids.push_back(addListedRecordOfForm(folder, formId, {{mainField, QString::fromUtf8(name)}}));
        frSetRoot(folder, 0, false);
    }
    void TearDown() override
    {
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        OpenWindowFixture::TearDown();
    }

    // Chooses Folder > Sort... with the dialog answered by act.
    void sortFromMenu(const std::function<void(SortForm&)>& act)
    {
        driver::answerNextModal([act](QWidget* w) {
            auto* dialog = qobject_cast<SortForm*>(w);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        form->mnuSort->action()->trigger();
    }

    std::vector<int32_t> order() const
    {
        return { gDatabase.curFolder.RecordIds.begin(),
            gDatabase.curFolder.RecordIds.begin() + gDatabase.curFolder.RecordCount };
    }

    int32_t formId = 0, mainField = 0, folder = 0;
    std::vector<int32_t> ids; // Hammer, Saw, Drill
};

TEST_F(FolderSort, TheDialogsAnswerOrdersTheShownFolder)
{
    ASSERT_EQ(gDatabase.curRecord.FormId, formId);
    int32_t firstKey = 0;
    sortFromMenu([&](SortForm& dialog) {
        const ui::ComboBox& combo = *dialog.SortFieldCombo(0);
        firstKey = combo.ItemData(combo.ListIndex());
        EXPECT_EQ(dialog.SortOrderCheck(0)->Value(), 0);
        driver::click(dialog.SortButt);
    });
    EXPECT_EQ(firstKey, mainField);
    EXPECT_EQ(order(), (std::vector<int32_t>{ids[2], ids[0], ids[1]})); // Drill, Hammer, Saw

    // The next time the dialog opens on the last sort; Z-A turns the order round.
    sortFromMenu([](SortForm& dialog) {
        driver::click(dialog.SortOrderCheck(0));
        driver::click(dialog.SortButt);
    });
    EXPECT_EQ(order(), (std::vector<int32_t>{ids[1], ids[0], ids[2]}));
    bool presetDescending = false;
    sortFromMenu([&](SortForm& dialog) {
        presetDescending = dialog.SortOrderCheck(0)->Value() == 1;
        driver::click(dialog.CancelButt);
    });
    EXPECT_TRUE(presetDescending);
    EXPECT_EQ(order(), (std::vector<int32_t>{ids[1], ids[0], ids[2]}));
}

} // namespace
