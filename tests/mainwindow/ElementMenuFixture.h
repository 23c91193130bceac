// The main window's canvas with a record whose form holds named elements, relation grids and a
// value button.
#pragma once

#include "CanvasFixture.h"

#include "common/ParamString.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/FolderViewState.h"
#include "folderview/QuickFilters.h"
#include "forms/ElementMenu.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/RuleSets.h"

#include <QPainter>

namespace korva::testing {

// A parameter string of the key and value pairs.
inline QString pars(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // Starts empty and grows through ParSet, so the result has the same format that ParGet reads.
    QString text;
    for (const auto& [key, value] : entries)
        ParSet(text, QLatin1String(key), QLatin1String(value));
    return text;
}

// Extends the canvas's form with elements that have known ids and names, and offers helpers to
// show, prepare and filter. State outside the fixture, such as quick filters and the wizard
// handler, is cleared around each test.
class ElementMenuFixture : public CanvasFixture {
protected:
    // Fixed ids let the tests name these elements directly, for example in the tags of the move
    // targets.
    static constexpr int32_t gridField = 40;
    static constexpr int32_t secondGridField = 41;
    static constexpr int32_t thirdGridField = 42;
    static constexpr int32_t buttonField = 43;

    void SetUp() override
    {
        // The base builds the form and its first elements, which the lines below rename and
        // extend.
        CanvasFixture::SetUp();
        FormDef& shown = formAt(0);
        shown.Name = QStringLiteral("Parts");
        for (ElementDef& element : shown.Elements)
            element.Name = QStringLiteral("Field %1").arg(element.Id);
        // Set after the loop, which would otherwise overwrite it. The captions of the filter item
        // are checked against this name.
        shown.Elements[1].Name = QStringLiteral("Name");
        // Appends in a fixed order that tests rely on: counted from the end, the button is 1,
        // Suppliers 2 and Spares 4. Each append may move the list, so no element reference may be
        // kept across it.
        const auto add = [&](int32_t id, int16_t kind, const char* name, const QString& params) {
            ElementDef element;
            element.Id = id;
            element.Kind = kind;
            element.Name = QLatin1String(name);
            element.Params = params;
            shown.Elements.push_back(element);
        };
        add(gridField, ElRelationGrid, "Spares", pars({ { "ts_form_id", "1" } }));
        add(secondGridField, ElRelationGrid, "Replaced by", pars({ { "ts_form_id", "1" } }));
        // Lists form 7 and not 1, so it is no move target until a test changes its parameters.
        add(thirdGridField, ElRelationGrid, "Suppliers", pars({ { "ts_form_id", "7" } }));
        add(buttonField, ElValueButton, "Link", pars({ { "doing", "3" } }));
        shown.ElementCount = int16_t(shown.Elements.size());
        // Asks for the first relation grid by control index; the cast gives null if the control is
        // of another type.
        grid = dynamic_cast<grid::Grid*>(frGetObj(form, ElRelationGrid, 0));
        ASSERT_NE(grid, nullptr);
        // The tag of the control repeats the form id that the Spares element has in its
        // parameters.
        grid->setTag(pars({ { "ts_form_id", "1" } }));
        clearQuickFilters();
        gFolderViewState.folderQuickFilters.clear();
    }
    void TearDown() override
    {
        clearQuickFilters();
        // Drops a handler that may hold a pointer to this fixture, which is about to be destroyed.
        setWizardWindow({});
        CanvasFixture::TearDown();
    }

    // The element menu shown for the kind, answered with the caption ("" closes it).
    QStringList showMenu(int32_t argument, const QString& kind, const QString& answer = {})
    {
        // The watch and the answer must both be in place before the menu is shown, because the
        // call below returns only after the menu has closed.
        PopupWatch watch(*form, {}, form->mnuElPopup);
        driver::answerNextPopup(answer);
        elsShowElementMenu(argument, form, gDatabase.curRecord, kind, false, QString());
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        // Takes the last menu seen, or an empty list if none was shown.
        return watch.shown.empty() ? QStringList() : watch.shown.back();
    }

    // The items the kind offers, prepared without showing: name to enabled.
    std::map<QString, bool> prepared(int32_t argument, const QString& kind)
    {
        elsShowElementMenu(argument, form, gDatabase.curRecord, kind, true, QString());
        std::map<QString, bool> items;
        // Looks at direct children only, so the entries of the move submenu are not counted as
        // items of their own.
        for (ui::Menu* item : form->mnuElPopup->findChildren<ui::Menu*>(Qt::FindDirectChildrenOnly))
            if (item->Visible() && !item->action()->isSeparator())
                items[item->objectName()] = item->Enabled();
        return items;
    }

    // A quick filter of the folder testing the fields, made as the filter command would.
    static void addQuickFilter(int32_t folderId, std::initializer_list<std::pair<int32_t, const char*>> rules)
    {
        RuleSet filter;
        filter.FormId = formAt(0).Id;
        // Leaves an empty leading rule at index 0, so the conditions start at 1 and one condition
        // gives a count of 2.
        filter.Rules.resize(1);
        for (const auto& [field, right] : rules) {
            Rule rule;
            rule.Field = field;
            rule.Operator = 3;
            rule.Right = QLatin1String(right);
            filter.Rules.push_back(rule);
        }
        filter.RuleCount = int16_t(filter.Rules.size());
        gFolderViewState.folderQuickFilters.push_back(filter);
        // The index is read after the append, hence the minus 1. Calling this twice for one folder
        // points the map at the newer filter and leaves the older one in the list.
        txIntMapSet(
            gFolderViewState.rootQueryMap, folderId, int32_t(gFolderViewState.folderQuickFilters.size()) - 1);
    }

    grid::Grid* grid = nullptr;
};

} // namespace korva::testing
