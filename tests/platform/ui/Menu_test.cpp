// Menus: pop-up menus return after the chosen item's handler, menu arrays grow at run time.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// A form with a File menu holding a menu array and a hidden Picture menu used as a pop-up, shared
// as the fixture of the tests below. Its handlers append to one log, so the order of the entries
// shows the order in which opening, choosing and returning happened. Each test queues an answer
// with the driver, opens a pop-up and then compares the log. The form is built afresh for each
// test, so tags, check marks and loaded members do not carry over.
class MenuForm : public Form {
public:
    MenuForm()
        : mnFile(new Menu(this))
        , mnPic(new Menu(this))
        , mnuLang(mnFile, QStringLiteral("mnuLang"))
    {
        setObjectName(QStringLiteral("MenuForm"));
        mnFile->setObjectName(QStringLiteral("mnFile"));
        mnFile->setCaption(QStringLiteral("&File"));
        mnPic->setObjectName(QStringLiteral("mnPic"));
        mnPic->setCaption(QStringLiteral("Picture"));
        // Being invisible keeps this title off the menu bar, yet PopupMenu can still open it.
        mnPic->setVisible(false);
        mnCopy = new Menu(mnPic);
        mnCopy->setObjectName(QStringLiteral("mnCopy"));
        mnCopy->setCaption(QStringLiteral("&Copy"));
        mnSep = new Menu(mnPic);
        mnSep->setCaption(QStringLiteral("-"));
        mnPaste = new Menu(mnPic);
        mnPaste->setCaption(QStringLiteral("Paste"));
        mnPaste->setEnabled(false);
        // Member 0 exists as soon as the array is built, so it can be captioned without a Load.
        mnuLang(0)->setCaption(QStringLiteral("English"));
        on(mnCopy, &Menu::Click, this, &MenuForm::mnCopy_Click);
        on(mnPic, &Menu::Click, this, &MenuForm::mnPic_Click);
        // One connection serves the whole array: the handler receives the index of the chosen
        // member, also for members loaded later.
        mnuLang.on(&Menu::Click, this, &MenuForm::mnuLang_Click);
        resize(300, 200);
    }
    Menu* mnFile;
    Menu* mnPic;
    Menu* mnCopy;
    Menu* mnSep;
    Menu* mnPaste;
    // Must stay declared after mnFile: members are initialised in declaration order, and this one
    // is constructed from mnFile.
    ControlArray<Menu> mnuLang;
    QStringList log;

    void showPicMenu()
    {
        log << QStringLiteral("before");
        // Does not return until the menu has closed and the chosen item's handler has run, which
        // is why the Tag read on the next line already holds what mnCopy_Click set.
        PopupMenu(mnPic, 150, 150);
        log << QStringLiteral("after ") + mnPic->Tag();
    }

private:
    void mnPic_Click() { log << QStringLiteral("opened"); }
    void mnCopy_Click()
    {
        log << QStringLiteral("copy");
        mnPic->setTag(QStringLiteral("copied"));
    }
    void mnuLang_Click(int16_t Index) { log << QStringLiteral("lang %1").arg(Index); }
};

TEST(Menu, PopupReturnsAfterTheChosenItemsHandlerRan)
{
    MenuForm form;
    form.Show();
    // A separator keeps its caption but draws only its line.
    EXPECT_EQ(form.mnSep->Caption(), QStringLiteral("-"));
    EXPECT_TRUE(form.mnSep->action()->isSeparator());
    EXPECT_TRUE(form.mnSep->action()->text().isEmpty());
    // The answer has to be queued before the menu opens, because the call that opens it does not
    // come back until the menu is closed. Items are named without the ampersand: "&Copy" is
    // answered as "Copy".
    drv::answerNextPopup(QStringLiteral("Copy"));
    form.showPicMenu();
    EXPECT_EQ(form.log, (QStringList { "before", "opened", "copy", "after copied" }));

    form.log.clear();
    drv::answerNextPopup(QString()); // dismissed
    form.showPicMenu();
    // No "copy" entry this time. The tag still reads "copied" because only the log was cleared,
    // not the tag set by the first choice.
    EXPECT_EQ(form.log, (QStringList { "before", "opened", "after copied" }));
    // Checked before the disabled choice, so the one problem counted below belongs to Paste.
    EXPECT_TRUE(drv::takeProblems().isEmpty());

    // A disabled item cannot be chosen: the menu closes and the driver says why.
    drv::answerNextPopup(QStringLiteral("Paste"));
    form.showPicMenu();
    EXPECT_EQ(drv::takeProblems().size(), 1);
}

TEST(Menu, AnItemOfASubmenuIsChosenWithoutASecondPopup)
{
    MenuForm form;
    form.Show();
    auto* more = new Menu(form.mnPic);
    more->setCaption(QStringLiteral("&More"));
    auto* deep = new Menu(more);
    deep->setCaption(QStringLiteral("Deep"));
    QObject::connect(deep, &Menu::Click, &form, [&form] { form.log << QStringLiteral("deep"); });
    drv::answerNextPopup(QStringLiteral("More>Deep"));
    form.showPicMenu();
    // The last entry ends after the space: mnCopy_Click did not run, so no tag was set.
    EXPECT_EQ(form.log, (QStringList { "before", "opened", "deep", "after " }));
    const QStringList problems = drv::takeProblems();
    EXPECT_TRUE(problems.isEmpty()) << "the submenu opened by the choice needs no answer of its own: "
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(Menu, HiddenTitlesStayOffTheMenuBarAndMenuArraysGrowInPlace)
{
    MenuForm form;
    form.Show();
    QStringList bar;
    // The actions are filtered by visibility before their texts are compared, and the texts keep
    // their ampersand.
    for (QAction* a : form.MenuBar()->actions())
        if (a->isVisible())
            bar << a->text();
    EXPECT_EQ(bar, QStringList { "&File" });
    EXPECT_GT(form.clientOrigin().y(), 0) << "the client area starts below the menu bar";

    // Quit is added before the array grows. Loaded members must then go in behind the last array
    // member, not at the end of the menu, to give the order expected below.
    auto* quit = new Menu(form.mnFile);
    quit->setCaption(QStringLiteral("Quit"));
    // Set before the loads, since a new member takes its check mark from member 0 at that moment.
    form.mnuLang(0)->setChecked(true);
    Menu* second = form.mnuLang.Load(1);
    ASSERT_NE(second, nullptr);
    second->setCaption(QStringLiteral("Deutsch"));
    form.mnuLang.Load(2)->setCaption(QStringLiteral("Suomi"));
    QStringList items;
    for (QAction* a : form.mnFile->menu()->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList { "English", "Deutsch", "Suomi", "Quit" }));
    EXPECT_TRUE(second->Checked()) << "a loaded item starts like the first";
    EXPECT_EQ(drv::find<Menu>(QStringLiteral("MenuForm.mnuLang(2)"))->Caption(), QStringLiteral("Suomi"));

    drv::answerNextPopup(QStringLiteral("Deutsch"));
    form.PopupMenu(form.mnFile);
    EXPECT_EQ(form.log, QStringList { "lang 1" });
    EXPECT_TRUE(second->Checked()) << "choosing an item leaves its check mark to the handler";
    // Member 2 was loaded checked as well. It is cleared first so that a toggle would show: a
    // checkable QAction flips its own state when triggered, and here the state must stay off until
    // a handler changes it.
    form.mnuLang(2)->setChecked(false);
    form.mnuLang(2)->action()->trigger();
    EXPECT_FALSE(form.mnuLang(2)->Checked());
    EXPECT_EQ(form.log, (QStringList { "lang 1", "lang 2" }));

    form.mnuLang.Unload(1);
    // Lets pending events run before the menu is read again, in case the removal is finished in
    // the event loop.
    drv::runEvents();
    items.clear();
    for (QAction* a : form.mnFile->menu()->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList { "English", "Suomi", "Quit" }));
}

// A menu array whose first member only serves as the pattern is hidden: the members loaded from
// it and shown are enabled as the pattern was set, not off because the pattern is hidden.
TEST(Menu, MembersLoadedFromAHiddenFirstMemberTakeItsEnabledState)
{
    MenuForm form;
    form.mnuLang(0)->setVisible(false);
    Menu* shown = form.mnuLang.Load(1);
    // The new member is shown explicitly, so that its enabled state is tested on a visible item
    // while the pattern stays hidden.
    shown->setVisible(true);
    EXPECT_TRUE(shown->Enabled());
    EXPECT_TRUE(shown->action()->isEnabled());
    EXPECT_TRUE(form.mnuLang(0)->Enabled()) << "a hidden item stays enabled as set";

    // Only the pattern is switched off. Member 2 is loaded after this and so starts disabled, even
    // once it is shown.
    form.mnuLang(0)->setEnabled(false);
    Menu* off = form.mnuLang.Load(2);
    off->setVisible(true);
    EXPECT_FALSE(off->Enabled());
    EXPECT_FALSE(off->action()->isEnabled());
}

} // namespace
} // namespace korva::ui
