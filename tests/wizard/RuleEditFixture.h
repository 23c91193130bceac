// The database of the picker tests, with a second field on the item form, the wizard and the
// settings dialog installed, and the folder for this program's screenshots.
#pragma once

#include "options/OptionsWindow.h"
#include "platform/ui/testing/Driver.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "support/PickerFixture.h"
#include "wizard/WizardWindow.h"

#include <QDir>
#include <QString>

namespace korva::testing {

class RuleEditFixture : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        installWizardWindow();
        installOptionsDialogWindow();
        FormDef& items = formAt(0);
        neInitElement(0, items.ElementCount, ElText);
        ElementDef& shelf = items.Elements[size_t(items.ElementCount)];
        shelf.Name = QStringLiteral("Shelf");
        shelfField = shelf.Id;
        ++items.ElementCount;
    }

    void TearDown() override
    {
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        PickerFixture::TearDown();
    }

    // Where this program's screenshots go.
    static QString shot(const char* name)
    {
        const QString folder = QStringLiteral(KORVA_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + QString::fromLatin1(name);
    }

    // Clicks a check box on its box, as a user does (a click right of its caption misses).
    static void tick(QWidget* box) { ui::testing::click(box, QPoint(8, box->height() / 2)); }

    int32_t shelfField = 0;
};

} // namespace korva::testing
