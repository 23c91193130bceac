// What every control and form shares: Tag, its index in a control array, twips geometry, colours, fonts.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace korva::ui {

class ControlEvents;

class Control {
public:
    explicit Control(QWidget* self);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return m_self; }
    // The control's window handle (see Handle.h).
    int32_t hWnd() const;

    const QString& Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // The control's name without an index: "IPCText" for every member of that array.
    QString Name() const;
    // The index in its control array, -1 when it is not a member of one.
    int16_t Index() const { return m_index; }

    // Geometry in the container's scale (twips unless the container has another scale mode).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
        std::optional<double> height = {});

    // Visible as set, whether or not the window shows.
    bool Visible() const;
    // 0 brings it to the front, 1 sends it to the back.
    void ZOrder(int16_t position = 0);

    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t color);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t color);

    QString FontName() const;
    double FontSize() const;
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    // Mouse, key and focus events; created the first time it is asked for.
    ControlEvents* events();

    // Takes the design-time properties of another control of the same kind: the new member of a
    // control array starts as a copy of its first member, hidden.
    virtual void copyDesignFrom(const Control& other);

protected:
    // The colours' effect on the widget; controls with their own painting override it.
    virtual void applyColors();

private:
    template <class T>
    friend class ControlArray;
    void setArrayMember(const QString& name, int16_t index);

    QWidget* m_self;
    QString m_tag;
    QString m_arrayName;
    int16_t m_index = -1;
    int32_t m_backColor;
    int32_t m_foreColor;
    bool m_colorsSet = false;
    ControlEvents* m_events = nullptr;
};

// The Control behind a widget, nullptr for a widget of another kind.
Control* controlOf(QWidget* widget);

} // namespace korva::ui
