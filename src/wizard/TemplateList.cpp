// The template list of the new-record-type pages (mode 4): the record types of the templates
// database in a visible icon list and a hidden list whose items carry each template's fields.
#include "wizard/TemplateList.h"

#include "exchange/SourceDatabase.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/MenuIcons.h"
#include "tableview/IconList.h"
#include "wizard/ReportStyleBuild.h"
#include "wizard/WizardForm.h"

namespace korva {

namespace {

constexpr double templateRowFactor = 1.4;
const QString crlf = QStringLiteral("\r\n");

} // namespace

QString wzTemplateFieldList(const FormDef& form)
{
    QString list;
    for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
        const ElementDef& element = form.Elements[size_t(e)];
        if (neElementHoldsData(element, false))
            list += element.Name + crlf + QString::number(element.Id) + crlf;
    }
    return list;
}

QString wzTemplateFieldNames(const QString& fieldList)
{
    const QStringList pieces = fieldList.split(crlf);
    QString names;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
        names += pieces[i] + crlf;
    return names;
}

void WizardForm::FillTemplateList()
{
    tsSetupIconList(*frList1a, templateRowFactor);
    frList1->hide();
    frList1->Clear();

    if (!ieSourceDbOpen(reportTemplatesPath()))
        return; // the open step said why; both lists stay empty
    for (int32_t i = 0; i < gDatabase.head.FormCount && i < formLimit; ++i) {
        const FormDef& form = formAt(i);
        const QString key = QStringLiteral("form") + QString::number(form.Id);
        suEnsureMenuIcon(form.IconKey);
        QTreeWidgetItem* item = frList1->AddItem(key, form.Name, form.IconKey);
        tsAddIconListRow(*frList1a, key, form.Name, form.IconKey);
        if (item)
            ui::ListView::setItemTag(item, wzTemplateFieldList(form));
    }
    frList1a->setCurrentRow(frList1a->rowAtPosition(0));
    // The grid reports no change when its current row already was the first one.
    if (frList1->ItemCount() > 0 && !frList1->SelectedItem())
        frList1a_SelectionChanged();
    frList1a->refresh();
    ieSourceDbClose();
}

void WizardForm::frList1a_SelectionChanged()
{
    const int position = frList1a->positionOfRow(frList1a->currentRow());
    QTreeWidgetItem* item = position >= 0 ? frList1->Item(position + 1) : nullptr;
    if (!item)
        return;
    frList1->setSelectedItem(item);
    frList1_ItemClick(item);
}

void WizardForm::frList1_ItemClick(QTreeWidgetItem* Item)
{
    frText(0)->setText(Item->text(0));
    frText(1)->setText(QString());
    frText(1)->setText(wzTemplateFieldNames(ui::ListView::ItemTag(Item)));
}

} // namespace korva
