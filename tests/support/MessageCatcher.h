// Answers the message boxes a call shows and keeps their texts, so tests can run calls that talk
// to the user.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class MessageCatcher {
public:
    // Calls f and clicks the default button of every message box it opens.
    template <typename F>
    auto run(F&& f)
    {
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box && box->isVisible()) {
                    texts.append(box->text());
                    icons.append(box->icon());
                    if (QAbstractButton* b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                        b->click();
                }
            }
        });
        timer.start();
        return f();
    }

    QStringList texts;
    QList<QMessageBox::Icon> icons;
};
