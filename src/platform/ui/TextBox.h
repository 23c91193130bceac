// A text box, single-line or multi-line, with the selection as SelStart/SelLength/SelText and a
// Change event on every change of its text, by the user or by code.
#pragma once

#include "platform/ui/Control.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace korva::ui {

class TextBox : public QWidget, public Control {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // A multi-line box's text has CR LF line breaks, and positions count both characters.
    QString Text() const;
    // Puts the cursor at the start (SelStart 0).
    void setText(const QString& text);

    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    // Places the cursor; the selection becomes empty.
    void setSelStart(int start);
    // Selects that many characters from SelStart.
    void setSelLength(int length);
    // Replaces the selection (a Change follows).
    void setSelText(const QString& text);

    bool MultiLine() const { return m_multi != nullptr; }
    // Switches between a one-line and a multi-line editor, keeping text and settings.
    void setMultiLine(bool on);
    // A single character shown in place of each typed one; empty shows the text.
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& character);
    // 0 means no limit. The limit applies to typing: a text set by code is shown whole, and an
    // edit of a longer text is refused only when it makes the text longer still.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    // 0 left, 1 right, 2 centre.
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t alignment);
    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line only).
    int16_t ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int16_t bars);
    // 0 none, 1 fixed single.
    void setBorderStyle(int16_t style);

    // The editor inside: a QLineEdit or a QPlainTextEdit.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* plainTextEdit() const { return m_multi; }

    // Whether an edit that leaves the text this long (CR LF counted as two) is refused.
    bool refusesEdit(qsizetype length) const;

Q_SIGNALS:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void applyColors() override;

private:
    void createEditor(bool multi);
    void applySettings();
    void onMultiChanged();
    int toLfPosition(int pos) const;
    int fromLfPosition(int pos) const;

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QString m_lastMultiText; // Change fires only when the text itself changed
    qsizetype m_acceptedLength = 0; // the text's length before the edit being checked
    bool m_settingText = false;
    QString m_passwordChar;
    int m_maxLength = 0;
    bool m_locked = false;
    bool m_border = true;
    int16_t m_alignment = 0;
    int16_t m_scrollBars = 0;
};

} // namespace korva::ui
