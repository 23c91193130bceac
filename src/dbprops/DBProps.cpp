#include "dbprops/DBProps.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Help.h"
#include "dialogs/MenuRights.h"
#include "dialogs/WorkMode.h"
#include "folderview/MainLayout.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/UserRights.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>

namespace korva {

namespace {

// The window's design, in twips.
constexpr int propsWindowWidthTwips = 9240;
constexpr int propsWindowHeightTwips = 6870;
constexpr double propsTabLeft = 120;
constexpr double propsTabTop = 120;
constexpr double propsTabWidth = 9000;
constexpr double propsTabHeight = 6000;
constexpr double propsButtonTop = 6300;
constexpr double propsButtonWidth = 1335;
constexpr double propsButtonHeight = 375;

constexpr int propsRightUsersAndGroups = 40;
constexpr int propsRightBackup = 42;

// The help topic of each mode.
QString propsHelpTopic(int16_t mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("users.htm");
    case 2:
        return QStringLiteral("dbprops.htm");
    case 3:
        return QStringLiteral("toolbar.htm");
    default:
        return {};
    }
}

// Whether the open file is a current database of ours, asked without a word to the user: the
// opening already said what it had to say about the file (not closed, an older format).
bool openFileIsCurrentDatabase()
{
    if (!gDatabase.engineFileOpen)
        return false;
    int32_t b0 = 0, b1 = 0, kind = 0, format = 0;
    engine::ffReadHeadBytes(b0, b1, kind, format);
    return b0 == headByteMarker1 && b1 == headByteMarker2 && format == formatNumberCurrent;
}

// The mode the Tag names: 1, 2 or 3, else 0.
int16_t propsModeOfTag(const QString& tag)
{
    const double value = mathSafeVal(tag, true);
    return value == 1 || value == 2 || value == 3 ? int16_t(value) : int16_t(0);
}

} // namespace

DBProps::DBProps(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("DBProps"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(propsWindowWidthTwips), ui::pixelsFromTwips(propsWindowHeightTwips));
    TabStrip1 = ui::placeControl<ui::TabStrip>(this, "TabStrip1", propsTabLeft, propsTabTop, propsTabWidth, propsTabHeight);
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 4905, propsButtonTop, propsButtonWidth, propsButtonHeight);
    ApplyButt = ui::placeControl<ui::Button>(this, "ApplyButt", 6345, propsButtonTop, propsButtonWidth, propsButtonHeight);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 7785, propsButtonTop, propsButtonWidth, propsButtonHeight);
    OkButt->setDefault(true);
    const auto add = [this](const char* key, std::unique_ptr<DbPropsPage> page) {
        if (page)
            m_pages.push_back({ QString::fromLatin1(key), std::move(page) });
    };
    add("users", createUsersPage(*this));
    add("group", createRightsPage(*this));
    add("login", createLoginPage(*this));
    add("stat", createStatPage(*this));
    add("security", createBackupPage(*this));
    add("advanced", createAdvancedPage(*this));
    add("ub", createToolbarPage(*this));
    for (const KeyedPage& keyed : m_pages)
        keyed.page->panel()->hide();

    ui::on(this, &ui::Form::Load, this, &DBProps::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &DBProps::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &DBProps::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &DBProps::actText_Change);
    ui::on(TabStrip1, &ui::TabStrip::Click, this, &DBProps::TabStrip1_Click);
    ui::on(OkButt, &ui::Button::Click, this, &DBProps::OkButt_Click);
    ui::on(ApplyButt, &ui::Button::Click, this, &DBProps::ApplyButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &DBProps::HelpButt_Click);
}

DBProps::~DBProps() = default;

DBProps& dbPropsWindow()
{
    static QPointer<DBProps> window;
    static const bool tidied = [] {
        qAddPostRoutine([] { delete window; });
        return true;
    }();
    Q_UNUSED(tidied);
    if (!window)
        window = new DBProps;
    return *window;
}

int16_t DBProps::mode() const
{
    const int16_t value = propsModeOfTag(Tag());
    return value != 0 ? value : int16_t(1);
}

DbPropsPage* DBProps::page(const QString& key) const
{
    for (const KeyedPage& keyed : m_pages)
        if (keyed.key == key)
            return keyed.page.get();
    return nullptr;
}

void DBProps::setPage(const QString& key, std::unique_ptr<DbPropsPage> page)
{
    if (!page)
        return;
    page->panel()->hide();
    for (KeyedPage& keyed : m_pages) {
        if (keyed.key == key) {
            keyed.page = std::move(page);
            return;
        }
    }
    m_pages.push_back({ key, std::move(page) });
}

// Once per loading: the window centred on the screen, the button captions and the page panels
// placed in the tab strip (the toolbar editor places its own, as the tab strip is hidden in its
// mode).
void DBProps::Form_Load()
{
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
    OkButt->setCaption(txGetText(3, 0));
    HelpButt->setCaption(txGetText(5, 0));
    ApplyButt->setCaption(txGetText(9, 0));
    for (const KeyedPage& keyed : m_pages)
        if (keyed.key != QLatin1String("ub"))
            glPlaceTabPanel(*keyed.page->panel(), *TabStrip1);
    TabStrip1->lower();
}

void DBProps::actText_Change()
{
    setUp();
}

// Every opening: the tabs of the mode as the user's rights allow, every page filled, the first
// tab shown.
void DBProps::setUp()
{
    {
        QScopedValueRollback quiet(m_settingUp, true);
        setCaption(txGetText(400, 0));
        TabStrip1->ClearTabs();
        ApplyButt->setEnabled(false);
        TabStrip1->setVisible(true);
        if (propsModeOfTag(Tag()) == 0)
            setTag(QStringLiteral("1"));
        const int16_t current = mode();
        switch (current) {
        case 1:
            addTab(QStringLiteral("users"), 2440, 0);
            if (suHasRight(propsRightUsersAndGroups)) {
                addTab(QStringLiteral("login"), 2540, 0);
                addTab(QStringLiteral("group"), 2540, 1);
            }
            ApplyButt->setEnabled(true);
            break;
        case 2:
            addTab(QStringLiteral("stat"), 430, 0);
            if (suHasRight(propsRightBackup))
                addTab(QStringLiteral("security"), 420, 0);
            addTab(QStringLiteral("advanced"), 437, 0);
            break;
        default:
            addTab(QStringLiteral("ub"), 1400, 0);
            setCaption(txGetText(1400, 0));
            ApplyButt->setEnabled(tbarINow == 0);
            TabStrip1->setVisible(false);
            break;
        }
        for (const KeyedPage& keyed : m_pages)
            keyed.page->setUp(current);
        TabStrip1->setSelectedIndex(1);
    }
    switchPage();
}

void DBProps::addTab(const QString& key, int16_t group, int16_t item)
{
    TabStrip1->AddTab(txGetText(group, item), key);
}

void DBProps::TabStrip1_Click()
{
    if (!m_settingUp)
        switchPage();
}

// Exactly the selected tab's panel shows; a tab whose page is missing shows none.
void DBProps::switchPage()
{
    const QString key = TabStrip1->TabKey(TabStrip1->SelectedIndex());
    for (const KeyedPage& keyed : m_pages)
        keyed.page->panel()->hide();
    DbPropsPage* selected = key.isEmpty() ? nullptr : page(key);
    if (!selected)
        return;
    selected->panel()->show();
    selected->panel()->raise();
    selected->shown();
}

void DBProps::Form_Activate()
{
    update();
    if (DbPropsPage* toolbar = page(QStringLiteral("ub")))
        toolbar->shown();
}

void DBProps::ApplyButt_Click()
{
    settlePages();
    applyChanges();
}

void DBProps::settlePages()
{
    for (const KeyedPage& keyed : m_pages)
        keyed.page->settle();
}

void DBProps::noteChange()
{
    if (!m_settingUp && mode() == 2)
        ApplyButt->setEnabled(true);
}

// The main window takes up what the pages changed in memory. The maintenance settings (mode 2)
// act from memory at once; their Apply stores them in the file, as OK does, and waits for the
// next change.
void DBProps::applyChanges()
{
    const int16_t current = mode();
    for (const KeyedPage& keyed : m_pages)
        keyed.page->apply(current);
    if (current == 1) {
        neLoadAbilities();
        (void)suPrepareWorkModeKeepingPlace(); // a refusal was told; the rights apply all the same
        suApplyMenuRights();
    } else if (current == 2) {
        if (saveHeadAndForms())
            ApplyButt->setEnabled(false);
        frRearrangeMainWindow(0);
    } else if (current == 3) {
        pvLayoutButtonBar(tbarINow);
    }
}

bool DBProps::saveHeadAndForms()
{
    engine::Batch batch;
    if (neSaveHead(gDbHead) && neSaveAllFR() && batch.commit())
        return true;
    batch.rollback();
    suMsgBox(glFillPlaceholder(txGetText(2903, 2), engine::lastError()), MsgBoxCritical);
    return false;
}

void DBProps::OkButt_Click()
{
    settlePages();
    // A refused write keeps the window open: the changes are still in memory to be saved again.
    if (!saveHeadAndForms())
        return;
    if (ApplyButt->isEnabled())
        applyChanges();
    frRearrangeMainWindow(0);
    Hide();
}

void DBProps::HelpButt_Click()
{
    const QString topic = propsHelpTopic(mode());
    if (!topic.isEmpty())
        suShowHelp(topic);
}

// The close box: refused while a page's work runs (which is asked to stop) and when the head and
// the forms, written when the open file is a current database (without Apply), are refused.
void DBProps::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    if (UnloadMode != static_cast<int16_t>(ui::CloseReason::ControlMenu))
        return;
    bool busy = false;
    for (const KeyedPage& keyed : m_pages) {
        if (keyed.page->busy()) {
            keyed.page->requestStop();
            busy = true;
        }
    }
    if (busy) {
        Cancel = 1;
        return;
    }
    if (!openFileIsCurrentDatabase())
        return;
    // A refused write keeps the window open, as at OK: closed, its changes would be in memory only.
    if (!saveHeadAndForms()) {
        Cancel = 1;
        return;
    }
    Hide();
    if (mode() == 3 && tbarINow == 0)
        pvLayoutButtonBar(0);
    frRearrangeMainWindow(0);
}

} // namespace korva
