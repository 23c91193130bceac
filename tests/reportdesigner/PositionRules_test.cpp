// The position rules in the designer: alignment links chosen from a list and refused when they
// close a circle, auto-size with margins, margins in the user's unit and fixed page positions.
#include "reportdesigner/DesignCanvasFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"
#include "report/ElementRender.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"

#include <QScopedValueRollback>

using namespace korva;
using korva::testing::DesignCanvasFixture;

namespace {

class PositionRules : public DesignCanvasFixture {
protected:
    // The panel makes these boxes; where it is not in this build, the test makes them.
    ui::CheckBox* box(ui::CheckBox*& member, void (AreaForm::*handler)())
    {
        if (!member) {
            member = new ui::CheckBox(form.get());
            ui::on(member, &ui::CheckBox::Click, form.get(), handler);
        }
        return member;
    }
    ui::CheckBox* alignX() { return box(form->ElAlignXCheck, &AreaForm::ElAlignXCheck_Click); }
    ui::CheckBox* fixPos() { return box(form->ElFixPosCheck, &AreaForm::ElFixPosCheck_Click); }

    // Sets a box as the panel's loader does, without its handler writing anything.
    void load(ui::CheckBox* b, int16_t value)
    {
        QScopedValueRollback loading(form->ElAutoSet, true);
        b->setValue(value);
    }

    bool setterWrites()
    {
        form->SelIndex = 0;
        form->SetElProp(QStringLiteral("setter_probe"), QStringLiteral("1"), true);
        const bool writes = ParGet(el(0).Props, QStringLiteral("setter_probe")) == QLatin1String("1");
        ParSet(el(0).Props, QStringLiteral("setter_probe"), QString());
        return writes;
    }

    QString prop(int index, const char* key) { return ParGet(el(index).Props, QLatin1String(key)); }
};

} // namespace

TEST_F(PositionRules, AlignmentLinksComeFromThePickerAndNeverCloseACircle)
{
    ParSet(el(1).Props, QStringLiteral("alignx"), QStringLiteral("1")); // B follows A
    form->SelIndex = 0;
    korva::testing::ShownList shown;
    korva::testing::answerList(QStringLiteral("ffff2"), &shown);
    QString warning;
    korva::testing::answerMessage(&warning);
    alignX()->setValue(1);
    EXPECT_EQ(
        shown.keys, (QStringList { QStringLiteral("ffff1"), QStringLiteral("ffff2") })); // data elements only
    EXPECT_EQ(prop(0, "alignx"), QString());
    EXPECT_EQ(warning, txGetText(1609, 0));
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_EQ(prop(1, "alignx"), QStringLiteral("1"));

    // B choosing itself keeps its link; a cancelled picker unticks the box and drops the link.
    form->SelIndex = 1;
    load(alignX(), 0);
    korva::testing::answerList(QStringLiteral("ffff2"));
    alignX()->setValue(1);
    EXPECT_EQ(prop(1, "alignx"), QStringLiteral("1"));
    load(alignX(), 0);
    korva::testing::answerList(QString());
    alignX()->setValue(1);
    EXPECT_EQ(alignX()->Value(), 0);
    EXPECT_EQ(prop(1, "alignx"), QString());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(PositionRules, AutoSizeAddsTheMarginsAndMovesTheFollowers)
{
    // C, a static text, sizes its width to its text; B follows C's right edge.
    ParSet(el(2).Props, QStringLiteral("varx"), QStringLiteral("1"));
    ParSet(el(2).Props, QStringLiteral("margin0"), QStringLiteral("100"));
    ParSet(el(2).Props, QStringLiteral("margin1"), QStringLiteral("50"));
    ParSet(el(1).Props, QStringLiteral("alignx"), QStringLiteral("3"));
    const int32_t content
        = repRenderElement(*form->ViewPic, form->CurArea, 2, 0, 0, 1500, 400, QString(), true, true).width;
    ASSERT_GT(content, 0);
    form->ApplyAutoSize(2);
    EXPECT_EQ(el(2).Width, content + 150);
    EXPECT_EQ(el(2).Height, 400);
    EXPECT_EQ(el(1).Left, 3500 + (content + 150 - 1500));

    // Without either switch nothing is measured.
    ParSet(el(2).Props, QStringLiteral("varx"), QStringLiteral("0"));
    el(2).Width = 1500;
    form->ApplyAutoSize(2);
    EXPECT_EQ(el(2).Width, 1500);
}

TEST_F(PositionRules, MarginsAreEnteredInTheUsersUnit)
{
    if (!setterWrites())
        GTEST_SKIP() << "the property panel's setter is not in this build";
    if (!form->taMarText) {
        form->taMarText
            = std::make_unique<ui::ControlArray<ui::TextBox>>(form.get(), QStringLiteral("taMarText"));
        form->taMarText->on(&ui::TextBox::Change, form.get(), &AreaForm::taMarText_Change);
    }
    form->SelIndex = 0;
    gProgram.measureUnit = 0;
    (*form->taMarText)(0)->setText(QStringLiteral("2.5"));
    EXPECT_EQ(prop(0, "margin0"), QStringLiteral("1417.5"));
    gProgram.measureUnit = 1;
    (*form->taMarText)(0)->setText(QStringLiteral("2.50"));
    EXPECT_EQ(prop(0, "margin0"), QStringLiteral("3600"));
}

TEST_F(PositionRules, FixedPositionAsksForThePlaceAndReplacesTheLinks)
{
    if (!setterWrites())
        GTEST_SKIP() << "the property panel's setter is not in this build";
    form->SelIndex = 1;
    ParSet(el(1).Props, QStringLiteral("alignx"), QStringLiteral("1"));
    load(alignX(), 1);
    gProgram.measureUnit = 0;

    korva::testing::answerInputBox(std::nullopt);
    fixPos()->setValue(1);
    EXPECT_EQ(prop(1, "absolutepos"), QStringLiteral("0"));
    EXPECT_EQ(fixPos()->Value(), 0);
    EXPECT_EQ(prop(1, "alignx"), QStringLiteral("1"));

    korva::testing::answerInputBox(QStringLiteral("2.5"));
    korva::testing::answerInputBox(QStringLiteral("-1"));
    fixPos()->setValue(1);
    EXPECT_EQ(prop(1, "absolutepos"), QStringLiteral("1"));
    EXPECT_EQ(prop(1, "absoluteposx"), QStringLiteral("1417.5"));
    EXPECT_EQ(prop(1, "absoluteposy"), QStringLiteral("0"));
    EXPECT_EQ(prop(1, "alignx"), QString());
    EXPECT_FALSE(alignX()->isEnabled());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}
