#include "platform/ui/Menu.h"

#include "platform/ui/Form.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>

namespace korva::ui {

namespace {

// The window whose menus hold the entry: the form that the chain of parents ends in.
Form* owningForm(QObject* entry)
{
    QObject* at = entry;
    while (at && !qobject_cast<Form*>(at))
        at = at->parent();
    return qobject_cast<Form*>(at);
}

// Sends the status tip of a greyed action under the pointer of a menu bar or a menu to the
// window, as Qt sends those of enabled ones, and an empty one once the pointer left it.
class GreyedTipRelay final : public QObject {
public:
    explicit GreyedTipRelay(Menu* entry)
        : QObject(entry)
        , m_entry(entry)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            tell(QString());
            return false;
        }
        if (event->type() != QEvent::MouseMove)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QAction* action = nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(watched))
            action = bar->actionAt(at);
        else if (auto* list = qobject_cast<QMenu*>(watched))
            action = list->actionAt(at);
        tell(action && !action->isEnabled() ? action->statusTip() : QString());
        return false;
    }

private:
    void tell(const QString& tip)
    {
        if (tip == m_told)
            return;
        m_told = tip;
        if (Form* form = owningForm(m_entry)) {
            QStatusTipEvent event(tip);
            QCoreApplication::sendEvent(form, &event);
        }
    }

    Menu* m_entry;
    QString m_told;
};

} // namespace

Menu::Menu(Form* form)
    : QObject(form)
{
    m_menu = std::make_unique<QMenu>();
    m_action = m_menu->menuAction();
    connect(m_menu.get(), &QMenu::aboutToShow, this, &Menu::Click);
    form->MenuBar()->addAction(m_action);
    relayGreyedTips(form->MenuBar());
    relayGreyedTips(m_menu.get());
}

void Menu::relayGreyedTips(QWidget* list) { list->installEventFilter(new GreyedTipRelay(this)); }

Menu::Menu(Menu* parent)
    : Menu(parent, nullptr)
{
}

Menu::Menu(Menu* parent, QAction* before)
    : QObject(parent)
{
    m_action = new QAction(this);
    parent->menu()->insertAction(before, m_action);
    connect(m_action, &QAction::triggered, this, [this] {
        // Choosing an item leaves its check mark as it was: the item's handler sets it.
        if (m_action->isCheckable())
            m_action->setChecked(!m_action->isChecked());
        if (!m_menu)
            Q_EMIT Click();
    });
}

Menu::~Menu() = default;

QMenu* Menu::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        m_menu->setTitle(m_action->text());
        connect(m_menu.get(), &QMenu::aboutToShow, this, &Menu::Click);
        m_action->setMenu(m_menu.get());
        relayGreyedTips(m_menu.get());
    }
    return m_menu.get();
}

QString menuLiteral(const QString& text) { return QString(text).replace(u'&', QStringLiteral("&&")); }

void Menu::setCaption(const QString& caption)
{
    m_caption = caption;
    // A separator's text would be drawn as a section label beside its line.
    const bool separator = caption == QLatin1String("-");
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : caption);
    if (m_menu)
        m_menu->setTitle(m_action->text());
}

bool Menu::Checked() const { return m_action->isChecked(); }

void Menu::setChecked(bool on)
{
    m_action->setCheckable(on || m_action->isCheckable());
    m_action->setChecked(on);
}

void Menu::setStatusTip(const QString& text) { m_action->setStatusTip(text); }

bool Menu::Enabled() const { return m_enabled; }

void Menu::setEnabled(bool on)
{
    m_enabled = on;
    m_action->setEnabled(on);
}

bool Menu::Visible() const { return m_action->isVisible(); }

void Menu::setVisible(bool on) { m_action->setVisible(on); }

void Menu::setArrayMember(const QString& name, int16_t index)
{
    m_arrayName = name;
    m_index = index;
    setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
}

Menu* Menu::createAfter() const
{
    Menu* parent = parentMenu();
    if (!parent)
        return nullptr;
    // Insert after this one: before the action that follows it.
    const QList<QAction*> actions = parent->menu()->actions();
    const qsizetype at = actions.indexOf(m_action);
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    return new Menu(parent, before);
}

void Menu::copyDesignFrom(const Menu& other)
{
    setCaption(other.m_caption);
    m_action->setCheckable(other.m_action->isCheckable());
    m_action->setChecked(other.m_action->isChecked());
    setEnabled(other.m_enabled);
    m_tag = other.m_tag;
}

void Menu::popup(QPoint globalPixels) { menu()->exec(globalPixels); }

} // namespace korva::ui
