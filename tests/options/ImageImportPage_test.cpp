// The image import page: the stored choices shown, the size box enabled only for "always" and
// held to 10..2000, and the choices written back only on OK.
#include "OptionsDialogFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "options/ImageImportPage.h"
#include "options/OptionsForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/QStringPrinting.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// The parameters are one text that edit() passes by reference. The checks on the controls run
// inside the dialog; what was written back is compared afterwards through choices().
struct ImageImportPageTest : korva::testing::OptionsDialogFixture {
    // Edits the parameters; `work` runs inside the shown dialog and closes it.
    static bool edit(QString& params, std::function<void(OptionsForm&, ImageImportPage&)> work)
    {
        // Registered before the call below, which blocks until `work` has closed the dialog and
        // then tells whether the choices were confirmed.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            work(*form, *form->imageImport);
        });
        return suEditImageImport(params);
    }
    static QString paramsOf(std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        QString params;
        for (const auto& [key, value] : pairs)
            ParSet(params, QString::fromLatin1(key), QString::fromLatin1(value));
        return params;
    }
    static QString choices(const QString& params)
    {
        // The order is JPEG choice, resize choice, size: "1/2/1200" means never, always, 1200. A
        // missing key leaves its place empty.
        return ParGet(params, QStringLiteral("imjpeg")) + u'/' + ParGet(params, QStringLiteral("imresize")) + u'/'
            + ParGet(params, QStringLiteral("imresizeto"));
    }
};

TEST_F(ImageImportPageTest, EmptyChoicesOpenOnAskWithTheSizeBoxDisabled)
{
    // None of the three image keys is present, so the 0/0/800 found after OK are the page's
    // defaults.
    QString params = paramsOf({{"name", "Photo"}});
    const bool confirmed = edit(params, [](OptionsForm& form, ImageImportPage& page) {
        EXPECT_EQ(form.Caption(), txGetText(152, 0));
        ASSERT_EQ(form.MainTab->TabCount(), 1);
        EXPECT_EQ(form.MainTab->TabKey(1), QStringLiteral("imf_props"));
        EXPECT_FALSE(form.ApplyButt->isEnabled());
        EXPECT_TRUE(page.JPEGOption(0)->Value());
        EXPECT_TRUE(page.SizeOption(0)->Value());
        EXPECT_FALSE(page.ImSizeText->isEnabled());
        EXPECT_EQ(page.ImPic(0)->Tag(), QStringLiteral("0"));
        EXPECT_EQ(page.ImPic(1)->Tag(), QStringLiteral("0"));
        // Each row reads ask (0), always (2), never (1) from left to right.
        for (auto* row : { &page.JPEGOption, &page.SizeOption }) {
            EXPECT_EQ((*row)(0)->Top(), (*row)(2)->Top());
            EXPECT_EQ((*row)(2)->Top(), (*row)(1)->Top());
            // Left plus width is the right edge, so these comparisons prove the order and also
            // that no two options overlap.
            EXPECT_LT((*row)(0)->Left() + (*row)(0)->Width(), (*row)(2)->Left());
            EXPECT_LT((*row)(2)->Left() + (*row)(2)->Width(), (*row)(1)->Left());
        }
        // Creates the folder with any missing parents and does no harm if it is already there.
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/image-import.png"));
        form.OkButt->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(choices(params), QStringLiteral("0/0/800"));
    EXPECT_EQ(ParGet(params, QStringLiteral("name")), QStringLiteral("Photo")) << "other keys stay";
}

TEST_F(ImageImportPageTest, AlwaysEnablesTheSizeBoxWhichKeepsItsNumberWithinTheLimits)
{
    QString params = paramsOf({{"imjpeg", "2"}, {"imresize", "1"}, {"imresizeto", "640"}});
    // Starts as true, the opposite of what is expected, so the check fails if the handler never
    // gets that far.
    bool enabledByNever = true;
    QStringList held;
    edit(params, [&](OptionsForm& form, ImageImportPage& page) {
        EXPECT_TRUE(page.JPEGOption(2)->Value());
        EXPECT_TRUE(page.SizeOption(1)->Value());
        EXPECT_EQ(page.ImSizeText->Text(), QStringLiteral("640"));
        page.SizeOption(2)->click();
        // Each text is read back right after it is set, so the limits apply on the change and not
        // only on OK: 5 and the empty text become 10, 4000 becomes 2000, and 1200 passes
        // unchanged.
        for (const char* typed : {"5", "", "4000", "1200"}) {
            page.ImSizeText->setText(QString::fromLatin1(typed));
            held << page.ImSizeText->Text();
        }
        // Never disables the box but does not clear it, so going back to always below saves the
        // 1200 typed earlier.
        page.SizeOption(1)->click();
        enabledByNever = page.ImSizeText->isEnabled();
        EXPECT_EQ(page.ImSizeText->Text(), QStringLiteral("1200")) << "never keeps the number";
        page.SizeOption(2)->click();
        page.JPEGOption(1)->click();
        form.OkButt->click();
    });
    EXPECT_FALSE(enabledByNever);
    EXPECT_EQ(held, (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("2000"), QStringLiteral("1200")}));
    EXPECT_EQ(choices(params), QStringLiteral("1/2/1200"));
}

TEST_F(ImageImportPageTest, CancelLeavesTheParametersAndADamagedChoiceShowsAsNever)
{
    // One number outside the choices and one text that is no number; both have to show as never.
    QString params = paramsOf({{"imjpeg", "7"}, {"imresize", "x"}, {"imresizeto", "300"}});
    const QString before = params;
    bool never = false;
    const bool confirmed = edit(params, [&](OptionsForm& form, ImageImportPage& page) {
        never = page.JPEGOption(1)->Value() && page.SizeOption(1)->Value();
        // A real change before Cancel, so equal parameters afterwards prove that the edit was
        // dropped and that the damaged 7 and x were not tidied up on the way.
        page.JPEGOption(2)->click();
        form.CancelButt->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(never) << "a value other than 0, 1 and 2 acts as never";
    EXPECT_EQ(params, before);
}

} // namespace
