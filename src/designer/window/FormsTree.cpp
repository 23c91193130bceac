// The designer's tree of forms, which switches the canvas to a form, and the sheet tab strip
// above the canvas.
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "designer/model/DesignerSelection.h"
#include "dialogs/SmallServices.h"
#include "forms/FormBuild.h"
#include "forms/FormTabs.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/RecordData.h"

#include <QIcon>
#include <QPixmap>

namespace korva {

namespace {

const QString rootKey = QStringLiteral("xxxx0");

// The button of the last press on the tree, 0 after a key: a right-button click shows the Forms
// menu and leaves the canvas on its form.
int16_t treePressButton = 0;

QString formNodeKey(int32_t formIndex) { return QStringLiteral("form") + QString::number(formIndex); }

bool isFormNodeKey(const QString& key) { return key.left(4) == QLatin1String("form"); }

// The node shows the icon of the key from the main window's menu images.
void setNodeIcon(QTreeWidgetItem* node, const QString& iconKey)
{
    const QImage image = menuImage(iconKey);
    node->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void FormsList_MouseDown(DesignerForm*, int16_t Button, int16_t, double, double) { treePressButton = Button; }

void FormsList_KeyDown(DesignerForm*, int16_t&, int16_t) { treePressButton = 0; }

void FormsList_NodeClick(DesignerForm* designer, QTreeWidgetItem* node)
{
    if (treePressButton == ui::button::Right)
        return;
    const QString key = ui::TreeView::NodeKey(node);
    if (!isFormNodeKey(key))
        return;
    frSet(designer, int16_t(suKeyNumber(key)), true);
    glSelectDesignerObject(-1, 0);
}

void FormsList_MouseUp(DesignerForm* designer, int16_t Button, int16_t, double X, double Y)
{
    if (Button != ui::button::Right)
        return;
    const QTreeWidgetItem* node = designer->FormsList->HitTest(X, Y);
    if (node) {
        ui::ControlArray<ui::Menu>& items = *designer->mnuForm2;
        if (isFormNodeKey(ui::TreeView::NodeKey(node))) {
            items(0)->setVisible(false);
        } else {
            items(1)->setVisible(false);
            items(2)->setVisible(false);
        }
        designer->PopupMenu(designer->mnuForms);
        for (int16_t i = 0; i < 3; ++i)
            items(i)->setVisible(true);
    }
    // The node selection follows the form on the canvas, not the right-clicked node.
    if (QTreeWidgetItem* shown = designer->FormsList->Node(formNodeKey(gCurFormIndex)))
        designer->FormsList->setSelectedItem(shown);
}

void FormsSwitch_MouseDown(DesignerForm* designer, int16_t Button, int16_t, double X, double Y)
{
    if (Button == ui::button::Left)
        pvFormTabsHover(designer, gDatabase.curRecord, int32_t(X), int32_t(Y), true);
}

void FormsSwitch_MouseMove(DesignerForm* designer, int16_t, int16_t, double X, double Y)
{
    pvFormTabsHover(designer, gDatabase.curRecord, int32_t(X), int32_t(Y), false);
}

} // namespace

void DesignerForm::buildFormsTree()
{
    FormsList = ui::placeControl<ui::TreeView>(this, "FormsList", 0, 0, 2400, 8100);
    ui::on(FormsList, &ui::TreeView::NodeClick, this, &FormsList_NodeClick);
    ui::on(FormsList->events(), &ui::ControlEvents::MouseDown, this, &FormsList_MouseDown);
    ui::on(FormsList->events(), &ui::ControlEvents::MouseUp, this, &FormsList_MouseUp);
    ui::on(FormsList->events(), &ui::ControlEvents::KeyDown, this, &FormsList_KeyDown);
    FormsSwitch->setMouseTracking(true); // the hot tab follows the pointer with no button held
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseDown, this, &FormsSwitch_MouseDown);
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseMove, this, &FormsSwitch_MouseMove);
}

void DesignerForm::SetFormsList()
{
    if (gDbClosed != 0)
        return;
    FormsList->Clear();
    QTreeWidgetItem* root = FormsList->AddNode(QString(), ui::Relation::Last, rootKey, txGetText(145, 1));
    setNodeIcon(root, QStringLiteral("<ico>root"));
    const int32_t count = std::clamp<int32_t>(gDatabase.head.FormCount, 0, formLimit);
    for (int32_t i = 0; i < count; ++i) {
        const FormDef& form = formAt(i);
        suEnsureMenuIcon(form.IconKey);
        QTreeWidgetItem* node = FormsList->AddNode(rootKey, ui::Relation::Child, formNodeKey(i), form.Name);
        setNodeIcon(node, form.IconKey);
    }
    root->setExpanded(true);
    // The node selection follows the form on the canvas.
    if (QTreeWidgetItem* shown = FormsList->Node(formNodeKey(gCurFormIndex))) {
        FormsList->setSelectedItem(shown);
        FormsList->setDropHighlight(shown);
    }
}

} // namespace korva
