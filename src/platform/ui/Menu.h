// Menus: a window's menu bar titles, their items and submenus, and pop-up menus.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace korva::ui {

class Form;

// A text of the user's (a record's title, a form's or a query's name, a path) as a menu caption
// shows it: each "&" doubled, so that none marks a shortcut letter and vanishes.
QString menuLiteral(const QString& text);

// One menu entry. A title on the window's menu bar is made with the window; an item with its menu.
// An entry with items opens them; Click fires when it opens (so checks can be set) or, for an item
// without items, when it is chosen. A caption of "-" makes a separator.
class Menu : public QObject {
    Q_OBJECT
public:
    // A title on the window's menu bar.
    explicit Menu(Form* form);
    // An item at the end of `parent`'s items.
    explicit Menu(Menu* parent);
    ~Menu() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool on);
    // Enabled as set, whether the item shows or not (hiding an action in Qt turns it off).
    bool Enabled() const;
    void setEnabled(bool on);
    // A title that is not visible stays off the menu bar but still serves as a pop-up menu.
    bool Visible() const;
    void setVisible(bool on);
    // Said on the window's status bar while the pointer rests on the entry, also while it is
    // greyed (to say why); "" says nothing.
    void setStatusTip(const QString& text);
    const QString& Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString Name() const { return m_index >= 0 ? m_arrayName : objectName(); }
    int16_t Index() const { return m_index; }

    QAction* action() const { return m_action; }
    // The list of items, created when the first item is added.
    QMenu* menu();
    Menu* parentMenu() const { return qobject_cast<Menu*>(parent()); }

    // A new, empty item right after this one (a title has no siblings: nullptr).
    Menu* createAfter() const;

    // Shows the items as a pop-up menu at a point of the screen (in pixels); returns after the chosen
    // item's Click handler has run, or when the menu was dismissed.
    void popup(QPoint globalPixels);

Q_SIGNALS:
    void Click();

private:
    template <class T>
    friend class ControlArray;
    Menu(Menu* parent, QAction* before);
    void setArrayMember(const QString& name, int16_t index);
    // The status tip of a greyed entry under the pointer, which Qt does not send, goes to the
    // window the entry belongs to.
    void relayGreyedTips(QWidget* list);
    void copyDesignFrom(const Menu& other);

    QAction* m_action = nullptr;
    std::unique_ptr<QMenu> m_menu; // no parent widget: pop-ups open over any window
    QString m_caption;
    QString m_tag;
    bool m_enabled = true;
    QString m_arrayName;
    int16_t m_index = -1;
};

} // namespace korva::ui
