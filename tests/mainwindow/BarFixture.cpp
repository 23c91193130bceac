/*
 * Builds toolbar items whose action only notes a text, and shows them on the main window's bars to
 * a user with limited rights. Each item carries a packed action line with the code t_bar; once
 * that code is registered, running the line adds its first parameter to ranItems. The list and the
 * database tables are global, so SetUp empties or replaces them before it loads the form.
 */
#include "BarFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/UsersGroups.h"

namespace korva::testing {

QStringList& ranItems()
{
    static QStringList items;
    return items;
}

ToolbarButton barItem(const QString& caption, int16_t kind, const QString& ran)
{
    ToolbarButton item;
    item.Caption = caption;
    item.PopupText = caption + QStringLiteral(" tip");
    item.Kind = kind;
    ActionLine action;
    action.Code = QStringLiteral("t_bar");
    action.P[0] = ran.isEmpty() ? caption : ran;
    item.Actions = pvBuildActionLine(action);
    return item;
}

ToolbarButton hiddenItem(const QString& caption, int16_t kind)
{
    ToolbarButton item = barItem(caption, kind);
    ParSet(item.Params, QStringLiteral("only_for_groups"), QStringLiteral("1"));
    ParSet(item.Params, QStringLiteral("groups"), QStringLiteral("7"));
    return item;
}

ToolbarDef barOf(std::initializer_list<ToolbarButton> items)
{
    ToolbarDef def;
    // ButtonCount is the next free index and moves on with each item, so Buttons needs a slot for
    // each item passed.
    for (const ToolbarButton& item : items)
        def.Buttons[size_t(def.ButtonCount++)] = item;
    return def;
}

void registerBarTestAction()
{
    ranItems().clear();
    ActionCommandDef def;
    def.Code = QStringLiteral("t_bar");
    def.DisplayText = QStringLiteral("Note the item");
    def.ParamCount = 1;
    setActionCommands({def});
    registerAction(def.Code, [](ActionContext& c) {
        ranItems() << c.Action.P[0];
        return QStringLiteral("0");
    });
}

void BarFixture::SetUp()
{
    registerBarTestAction();
    // A user of group 1 without full rights: items kept for group 7 are hidden from them.
    GroupDef group;
    group.Id = 1;
    group.Level = 2;
    gDatabase.groups = {group};
    gDatabase.groupCount = 1;
    UserDef user;
    user.Id = 1;
    user.GroupId = 1;
    user.Active = 1;
    gDatabase.users = {user};
    gUserCount = 1;
    // Comes after both tables are filled, because the user names its group by Id.
    neRelinkUserGroups();
    gCurUser = 0;

    form = &MainForm::load();
    form->resize(900, 300);
    form->show();
    ui::testing::runEvents();
}

void BarFixture::showBar(int bar, const ToolbarDef& def)
{
    // The definition has to be in place before the layout reads it; running the events lets the
    // bar paint before shownColor takes a pixel.
    gButtonBars[size_t(bar)] = def;
    pvLayoutButtonBar(bar);
    ui::testing::runEvents();
}

int32_t BarFixture::shownColor(int bar, int x, int y)
{
    return ui::fromQColor(ui::testing::pixel(form->ubPic(int16_t(bar)), x, y));
}

} // namespace korva::testing
