// A window: twips geometry and a scale, caption and icon, modal and modeless show, load and unload.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Scale.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QEventLoop;
class QMenuBar;

namespace korva::ui {

class Button;
class Menu;

// Why a window is asked to unload.
enum class CloseReason : int16_t {
    ControlMenu = 0, // the user closed it (close box, system menu)
    Code = 1, // the program called Unload
    AppWindows = 2, // the session ends
    TaskManager = 3,
    MdiForm = 4,
    Owner = 5,
};

class Form : public QWidget, public Control, public Scaled {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString Caption() const { return windowTitle(); }
    // The window widens to show its caption whole, when it changes and when it is shown; shown, it
    // keeps within the free area of its screen.
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Loads the window if it is not loaded (the Load event runs once per loading).
    void load();
    bool isLoaded() const { return m_loaded; }

    // Loads and shows the window. A modal show returns once the window is hidden or unloaded;
    // `owner` stays below it.
    void Show(bool modal = false, QWidget* owner = nullptr);
    void Hide() { hide(); }
    bool IsModal() const { return m_modalLoop != nullptr; }

    // Asks QueryUnload (code reason) and Unload; unless one cancels, hides the window and marks it
    // unloaded. Returns false when cancelled. The object stays, as do its controls' values.
    bool unload();

    // 0 normal, 1 minimised, 2 maximised.
    int16_t WindowState() const;
    void setWindowState(int16_t state);

    // With KeyPreview on, the window's own key events see keys before the focused control.
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);

    QWidget* ActiveControl() const { return focusWidget(); }
    // The window's controls (its Controls collection), in creation order.
    QList<Control*> Controls() const;

    // The menu bar, created on first use; the client area starts below it.
    QMenuBar* MenuBar();
    // Shows a menu's items as a pop-up at (x, y) of the client area (in its scale), or at the mouse
    // pointer; returns after the chosen item's Click handler has run, or when the menu was dismissed.
    void PopupMenu(Menu* menu, std::optional<double> x = {}, std::optional<double> y = {});

    // The button that Enter clicks and the one that Escape clicks (set through Button).
    void setDefaultButton(Button* button);
    void setCancelButton(Button* button);
    Button* DefaultButton() const;
    Button* CancelButton() const;

    QPoint clientOrigin() const override;
    QSize clientSize() const override;

Q_SIGNALS:
    void Load();
    void Activate();
    void Deactivate();
    void Resize();
    void Paint();
    void Click();
    void QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void Unload(int16_t& Cancel);
    // The pointer rests on a menu entry with a status tip ("" when it left one).
    void StatusTip(const QString& text);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs QueryUnload and Unload; true when neither cancelled.
    bool askUnload(CloseReason reason);
    void finishUnload();
    void layoutMenuBar();

    bool m_loaded = false;
    bool m_unloading = false;
    bool m_keyPreview = false;
    bool m_pressed = false;
    bool m_resizeWhenShown = false;
    QEventLoop* m_modalLoop = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QPointer<Button> m_defaultButton;
    QPointer<Button> m_cancelButton;
};

// The statements "Load form" and "Unload form".
inline void Load(Form* form) { form->load(); }
inline bool Unload(Form* form) { return form->unload(); }

} // namespace korva::ui
