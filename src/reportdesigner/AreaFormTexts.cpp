// The texts the designer window sets when it loads: captions, list items, tool tips and menu
// captions, for its own controls and for those its other parts make. A control that is not
// there is left out.
#include "reportdesigner/AreaForm.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "tableview/IconList.h"

#include <QAction>

namespace korva {

namespace {

// One row names a widget by its Qt object name and gives the two arguments of txGetText, the text
// group and the item within it.
struct DesignerControlText {
    const char* control;
    int16_t group;
    int16_t item;
};

// Captions of the controls the property panel and the content page make.
constexpr DesignerControlText designerPanelCaptions[] = {
    { "taRecLab", 1501, 0 },
    { "taLabel6", 175, 0 },
    { "taLabel5", 210, 0 },
    { "taLabel8", 1619, 0 },
    { "taLabel8a", 1619, 1 },
    { "taLabel1", 1617, 1 },
    { "taLabel4", 1617, 2 },
    { "taPicCheck", 1617, 3 },
    { "taLabel9", 1617, 4 },
    { "taPicButt", 320, 1 },
    { "taFontButt", 320, 1 },
    { "taLabel2(0)", 1622, 0 },
    { "taLabel2(1)", 1622, 1 },
    { "taLabel2(2)", 1622, 2 },
    { "ElFixPosCheck", 1668, 0 },
    { "VarXCheck", 1615, 0 },
    { "VarYCheck", 1615, 1 },
    { "arPosUp", 1620, 1 },
    { "arPosDown", 1620, 2 },
    { "mLabel1", 1606, 0 },
    { "mLabel2", 1606, 1 },
    { "NoMultiPosLab", 1653, 1 },
    { "LineLab(0)", 1627, 0 },
    { "StatIButt", 1656, 1 },
    { "FigLab(0)", 1656, 2 },
    { "FigLab(2)", 1656, 3 },
    { "FigLab(4)", 1656, 4 },
    { "ChartButt(0)", 1870, 1 },
    { "ChartButt(1)", 1870, 2 },
    { "MRConfig", 1451, 0 },
};

// Kept apart from the captions because a tool tip can be set on a plain QWidget, while a caption
// needs the widget's own class.
constexpr DesignerControlText designerPanelToolTips[] = {
    { "taBkXButt", 1430, 0 },
    { "taPicXButt", 1430, 1 },
};

// Lists filled with the items first to last of a text group.
struct DesignerListTexts {
    const char* control;
    int16_t group;
    // Both ends belong to the list: first 1 and last 4 give four entries.
    int16_t first;
    int16_t last;
};

// Where item 0 of a group is the caption of the label beside the list, the list starts at 1, as in
// groups 175 and 1501. Group 1655 has no such caption in the table above, so its list starts at 0.
constexpr DesignerListTexts designerPanelLists[] = {
    { "taAlignCombo", 175, 1, 4 },
    { "taRecCombo", 1501, 1, 3 },
    { "taFigCombo", 1655, 0, 4 },
};

// The special values' names start with their class letter, which the list leaves out.
constexpr int16_t designerSpecialValueCount = 15;

// QWidget has no setCaption, so the class is found at run time and the first match takes the text.
// A null widget fails each cast and is passed over, and so is a widget of a class not listed here;
// a new kind of captioned control needs its own branch.
void setDesignerCaption(QWidget* widget, const QString& text)
{
    if (auto* label = dynamic_cast<ui::Label*>(widget))
        label->setCaption(text);
    else if (auto* check = dynamic_cast<ui::CheckBox*>(widget))
        check->setCaption(text);
    else if (auto* button = dynamic_cast<ui::Button*>(widget))
        button->setCaption(text);
    else if (auto* option = dynamic_cast<ui::OptionButton*>(widget))
        option->setCaption(text);
    else if (auto* frame = dynamic_cast<ui::Frame*>(widget))
        frame->setCaption(text);
}

void fillDesignerList(ui::ComboBox* list, int16_t group, int16_t first, int16_t last)
{
    // A name lookup gives null when no child has that name and class, and such a list is skipped.
    if (!list)
        return;
    // Emptied first, so that filling the list a second time does not double its entries.
    list->Clear();
    for (int16_t i = first; i <= last; ++i)
        list->AddItem(txGetText(group, i));
}

// Tool tips of the bar's buttons, from the first button on, one text item each.
void setDesignerToolTips(ui::Toolbar& bar, int16_t group, int16_t firstItem, int count)
{
    const QList<QAction*> buttons = bar.actions();
    // A tip goes by the position of the button, not by its key, so a button inserted in the middle
    // shifts the texts of those after it. A bar with fewer than count buttons ends the loop early.
    for (int i = 0; i < count && i < buttons.size(); ++i)
        buttons[i]->setToolTip(txGetText(group, int16_t(firstItem + i)));
}

// The menu indexes from to to take consecutive items beginning at first. With first 0, from 2 and
// to 5, menu 2 gets item 0 and menu 5 gets item 3.
void setDesignerMenuTexts(
    ui::ControlArray<ui::Menu>& menus, int16_t group, int16_t first, int16_t from, int16_t to)
{
    for (int16_t i = from; i <= to; ++i)
        if (ui::Menu* menu = menus(i))
            menu->setCaption(txGetText(group, int16_t(first + i - from)));
}

} // namespace

// Controls held as members are set directly, those made by other parts are looked up by name. The
// labels, buttons, tool bars and menus used here without a null test must exist before the call.
void AreaForm::loadTexts()
{
    setCaption(txGetText(1550, 0));
    for (int16_t i = 0; i < 4; ++i)
        ArLab(i)->setCaption(txGetText(1603, i));
    if (ArPropLab)
        ArPropLab->setCaption(txGetText(1601, 1));
    // The label index and the text item do not run in step here: label 4 takes item 1 and label 1
    // takes item 2, so these lines cannot be folded into a loop.
    RepOptLab(4)->setCaption(txGetText(3000, 1));
    RepOptLab(1)->setCaption(txGetText(3000, 2));
    RepModButt(0)->setCaption(txGetText(3000, 3));
    RepModButt(1)->setCaption(txGetText(3000, 4));
    fillDesignerList(RSColCombo, 1568, 1, 4);

    // An index in brackets, as in "LineLab(0)", is part of the object name and must match it
    // letter for letter.
    for (const DesignerControlText& text : designerPanelCaptions)
        setDesignerCaption(
            findChild<QWidget*>(QLatin1String(text.control)), txGetText(text.group, text.item));
    for (const DesignerControlText& text : designerPanelToolTips)
        if (auto* widget = findChild<QWidget*>(QLatin1String(text.control)))
            widget->setToolTip(txGetText(text.group, text.item));
    for (const DesignerListTexts& list : designerPanelLists)
        fillDesignerList(
            findChild<ui::ComboBox*>(QLatin1String(list.control)), list.group, list.first, list.last);
    // This list is not in the table because its names are shortened before they are added.
    if (auto* specials = findChild<ui::ComboBox*>(QStringLiteral("taSpecCombo"))) {
        specials->Clear();
        for (int16_t i = 0; i < designerSpecialValueCount; ++i) {
            const QString name = txGetText(1505, i);
            // Keeps one character less than the name has, counted from the right: of a name of 6
            // characters the last 5 stay.
            specials->AddItem(glSafeRight(name, int32_t(name.size()) - 1));
        }
    }

    // The header strips of the multi-selection page and the style panel.
    if (MultiElFrame)
        MultiElFrame->setCaption(txGetText(1605, 0));
    SetSeparator(*RepOptPic, txGetText(3000, 0), false, false, false, QStringLiteral("arsel"), -1);

    // The page list of the property panel.
    if (ElPropList2) {
        tsSetupIconList(*ElPropList2, 1.35, QString());
        // The rows get the keys "prop0" to "prop5". The selection code rewrites the text of
        // "prop0" when a multi-selection begins or ends, so that key must stay as it is.
        for (int16_t i = 0; i < 6; ++i)
            tsAddIconListRow(*ElPropList2, QStringLiteral("prop") + QString::number(i), txGetText(1604, i),
                QStringLiteral("prop"));
        ElPropList2->refresh();
    }

    // The mnuRS2 entries 0 to 7 take the same eight items below, so a button and its menu entry
    // carry the same words.
    setDesignerToolTips(*RSBar, 1553, 0, 8);
    setDesignerToolTips(*ElOpBar, 1607, 0, 4);
    // The first four buttons of this bar took items 0 to 3 of group 1607; these two have their
    // texts in group 1620 and are found by key instead of by position.
    if (QAction* front = ElOpBar->Button(QStringLiteral("front")))
        front->setToolTip(txGetText(1620, 1));
    if (QAction* back = ElOpBar->Button(QStringLiteral("back")))
        back->setToolTip(txGetText(1620, 2));
    setDesignerToolTips(*AddElBar(0), 1610, 0, 8);
    setDesignerToolTips(*AddElBar(1), 3010, 0, 4);

    mnuEd->setCaption(txGetText(1650, 0));
    mnuExit->setCaption(txGetText(20, 1));
    mnuEdit->setCaption(txGetText(1620, 0));
    // A caption of a single hyphen marks a divider. Entries 1 and 6 enclose the entries 2 to 5
    // that the next call fills.
    for (const int16_t separator : { 1, 6 })
        (*mnuEdit2)(separator)->setCaption(QStringLiteral("-"));
    setDesignerMenuTexts(*mnuEdit2, 1607, 0, 2, 5);
    mnuZOrder->setCaption(txGetText(1620, 3));
    mnuElFront->setCaption(txGetText(1620, 1));
    mnuElBack->setCaption(txGetText(1620, 2));
    mnuRS->setCaption(txGetText(1651, 4));
    setDesignerMenuTexts(*mnuRS2, 1553, 0, 0, 7);
    mnuEl2->setCaption(txGetText(1651, 3));
    setDesignerMenuTexts(*mnuAddEl, 1610, 0, 0, 7);
    mnuTools->setCaption(txGetText(1651, 0));
    mnuOptions->setCaption(txGetText(1650, 1));
    mnuGrid->setCaption(txGetText(310, 0));
    mnuHelp->setCaption(txGetText(1651, 1));
    mnuHelp2->setCaption(txGetText(1651, 2));
}

} // namespace korva
