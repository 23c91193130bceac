// Message boxes of the streams: each one expected is answered and its text kept. A modal
// window nobody expected is closed by the window layer's test driver and noted there.
#pragma once

#include "platform/ui/testing/Driver.h"

#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

namespace korva::testing {

class ExpectedMessages {
public:
    void expectOne()
    {
        ui::testing::answerNextModal([this](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            shown << box->text();
            box->done(QMessageBox::Cancel);
        });
    }
    QStringList shown;
};

} // namespace korva::testing
