// A record type designed from start to end in the designer as a user opens it, saved when the
// designer closes, and then used at run time: a record of it is added and shown.
#include "store/RecordsFixture.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/ElementCreation.h"
#include "designer/model/FormOps.h"
#include "designer/model/PanelLoad.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/DialogsState.h"
#include "forms/ElementControls.h"
#include "forms/MainRecord.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/NewRecord.h"
#include "store/RecordSetData.h"
#include "store/ValueType.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"

#include <QAction>

namespace korva::testing {
namespace {

namespace drive = ui::testing;

class DesignRoundTrip : public RecordsFixture {
protected:
    void TearDown() override
    {
        gDialogsState.designerOpen = false;
        // The main window showed a web view: it goes while the browser engine still runs.
        delete MainForm::loaded();
        RecordsFixture::TearDown();
    }

    static QAction* button(DesignerForm& d, int16_t bar, const char* key)
    {
        return (*d.EditorBar)(bar)->Button(QString::fromLatin1(key));
    }

    static const ElementDef* elementNamed(const FormDef& form, const QString& name)
    {
        for (int16_t i = 0; i < form.ElementCount; ++i)
            if (form.Elements[size_t(i)].Name == name)
                return &form.Elements[size_t(i)];
        return nullptr;
    }

    static QWidget* controlOf(DesignerForm& d, const FormDef& form, const QString& name)
    {
        const ElementDef* el = elementNamed(form, name);
        return el ? frGetElementObj(&d, int16_t(el - form.Elements.data())) : nullptr;
    }
};

// The whole road of a user: a new form, one element of every kind, moved, resized, gathered,
// aligned, copied and pasted, its settings changed, a second sheet, a clone deleted again; the
// designer closes, keeps the changes and saves them; a record of the new type is then added and
// shown on the main window.
TEST_F(DesignRoundTrip, AFormDesignedInTheDesignerIsSavedAndUsedAtRunTime)
{
    int32_t formId = 0;
    drive::answerNextModal([&](QWidget* window) {
        auto* d = qobject_cast<DesignerForm*>(window);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(edAddForm(false, QStringLiteral("Orders")));
        FormDef& form = formAt(gCurFormIndex);
        formId = form.Id;
        const int16_t startCount = form.ElementCount;

        // A text field from its palette button and a press on the canvas; its name is asked.
        answerInputBox(QStringLiteral("Customer"));
        button(*d, 0, "elma0")->trigger();
        drive::click(d->MainPic, QPoint(20, 140));
        ASSERT_NE(elementNamed(form, QStringLiteral("Customer")), nullptr);
        // Every other kind, placed without questions, one row each.
        for (int16_t kind = 0; kind <= ElHtml; ++kind) {
            if (kind == ElText)
                continue;
            if (kind == ElCombo)
                answerList(QString()); // the new combo's item list opens for editing: kept
            glCreateElement(kind, 3600 + (kind % 3) * 1800, 400 + (kind / 3) * 1300, true, -1);
        }
        EXPECT_EQ(form.ElementCount, startCount + 15);
        for (int16_t kind = 0; kind <= ElHtml; ++kind)
            EXPECT_GE(frCountElementsOfKind(gCurFormIndex, kind), 1) << "kind " << kind;

        // Moving: a drag of the field stores its new place when the button is released.
        QWidget* customer = controlOf(*d, form, QStringLiteral("Customer"));
        ASSERT_NE(customer, nullptr);
        const ElementDef before = *elementNamed(form, QStringLiteral("Customer"));
        const QPoint from = customer->rect().center();
        drive::mouseDown(customer, from);
        drive::mouseMoveTo(customer, from + QPoint(10, 6));
        drive::mouseMoveTo(customer, from + QPoint(20, 12));
        drive::mouseUp(customer, from + QPoint(20, 12));
        const ElementDef* moved = elementNamed(form, QStringLiteral("Customer"));
        EXPECT_GT(moved->Left, before.Left);
        EXPECT_GT(moved->Top, before.Top);
        EXPECT_EQ(moved->Width, before.Width);

        // Resizing from the bottom-right handle of the selected field.
        ui::PictureBox* handle = (*d->SelPic)(0);
        ASSERT_TRUE(handle->isVisible());
        const QPoint grip = handle->rect().center();
        drive::mouseDown(handle, grip);
        drive::mouseMoveTo(handle, grip + QPoint(15, 4));
        drive::mouseMoveTo(handle, grip + QPoint(30, 8));
        drive::mouseUp(handle, grip + QPoint(30, 8));
        EXPECT_GT(elementNamed(form, QStringLiteral("Customer"))->Width, before.Width);

        // Its settings: a tool tip (common to every kind) and a length limit (a text field's).
        EXPECT_EQ(gDesignerState.propObjectId, moved->Id) << "the selected field is the panel's";
        (*d->LText1)(0)->setText(QStringLiteral("Who ordered"));
        (*d->MathElDisableCheck)(1)->setValue(1);
        d->TSizeText->setText(QStringLiteral("40"));
        edStorePropertyPanel();
        const ElementDef* customerDef = elementNamed(form, QStringLiteral("Customer"));
        EXPECT_EQ(ParGet(customerDef->Params, QStringLiteral("tip")), u"Who ordered");
        EXPECT_EQ(ParGet(customerDef->Params, QStringLiteral("tsize")), u"40");
        EXPECT_EQ(ParGet(customerDef->Params, QStringLiteral("initdatetime")), u"1");

        // Gathering the two text fields in a band drawn from the empty canvas at the top left,
        // then aligning their left edges.
        const auto pixel = [](double x, double y) {
            return QPoint(int(x / gProgram.twipsPerPixelX), int(y / gProgram.twipsPerPixelY));
        };
        const QPoint bandFrom = pixel(100, 250);
        const QPoint bandTo = pixel(1000, elementNamed(form, QStringLiteral("Customer"))->Top + 100);
        drive::mouseDown(d->MainPic, bandFrom);
        drive::mouseMoveTo(d->MainPic, (bandFrom + bandTo) / 2);
        drive::mouseMoveTo(d->MainPic, bandTo);
        drive::mouseUp(d->MainPic, bandTo);
        ASSERT_TRUE(d->msSelPic->isVisible()) << "a band over two fields selects both";
        const int gathered = d->msList->ListCount();
        EXPECT_EQ(gathered, 2);
        (*d->AlignButt2)(0)->click();
        std::vector<int32_t> lefts;
        for (int i = 0; i < d->msList->ListCount(); ++i)
            lefts.push_back(form.Elements[size_t(d->msList->ItemData(i))].Left);
        EXPECT_EQ(std::count(lefts.begin(), lefts.end(), lefts.front()), int(lefts.size()))
            << "aligned on the left";

        // Copy and paste: the copies join the form with ids of their own.
        const int16_t beforePaste = form.ElementCount;
        button(*d, 4, "copy")->trigger();
        EXPECT_GE(gDesignerState.clipboardCount, 2);
        button(*d, 4, "paste")->trigger();
        EXPECT_EQ(form.ElementCount, beforePaste + gDesignerState.clipboardCount);

        // A second sheet.
        answerInputBox(QStringLiteral("Details"));
        d->tabAddButt->click();
        EXPECT_EQ(form.SheetCount, 2);
        EXPECT_EQ(form.Sheets[1].Name, u"Details");

        // A clone of the form, deleted again.
        const int32_t formsBefore = gDatabase.head.FormCount;
        button(*d, 3, "fclone")->trigger();
        ASSERT_EQ(gDatabase.head.FormCount, formsBefore + 1);
        EXPECT_EQ(formAt(gCurFormIndex).Name, u"Orders (copy)");
        QString question;
        answerMessage(&question, QMessageBox::Yes);
        button(*d, 3, "fdel")->trigger();
        EXPECT_EQ(gDatabase.head.FormCount, formsBefore);

        // Leaving the designer asks whether to keep the changes: yes.
        QString leave;
        answerMessage(&leave, QMessageBox::Yes);
        d->close();
        drive::runEvents();
        EXPECT_EQ(leave, txGetText(2551, 0));
    });
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    suOpenFormDesigner();
    EXPECT_FALSE(gDialogsState.designerOpen);
    const QStringList problems = drive::takeProblems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();

    // Saved: the database opened again holds the new type with its fields and sheets.
    ASSERT_TRUE(reopen(path));
    const int32_t index = frFormIndex(formId);
    ASSERT_GE(index, 0);
    const FormDef& orders = formAt(index);
    EXPECT_EQ(orders.Name, u"Orders");
    EXPECT_EQ(orders.SheetCount, 2);
    const ElementDef* customer = elementNamed(orders, QStringLiteral("Customer"));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(ParGet(customer->Params, QStringLiteral("tip")), u"Who ordered");

    // Used at run time: a record of the type with a customer, shown on the main window.
    RecordData made = qeNewRecord(firstFolder, formId, adminIndex, true, true, {}, false);
    ASSERT_GT(made.Id, 0);
    EXPECT_TRUE(qeSetData(made, customer->Id, QStringLiteral("ACME Ltd"), false, QString()));
    ASSERT_TRUE(neSaveQeRec(made, -1));
    MainForm* main = &MainForm::load();
    main->show();
    ASSERT_TRUE(frSetRecord(made.Id, false, false, false));
    EXPECT_EQ(gCurFormIndex, index);
    auto* box = qobject_cast<ui::TextBox*>(frGetElementObj(main, int16_t(customer - orders.Elements.data())));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), u"ACME Ltd");
}

} // namespace
} // namespace korva::testing
