/*
 * Shows one reusable window while a server read is waiting, and cancels the network request when
 * the user presses its button. showServerWait creates the window on the first wait and afterwards
 * only shows or hides it. The captions are set by the Load handler, which the constructor connects
 * before anything loads the form.
 */
#include "netwindows/ServerWaitForm.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "platform/engine/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"

#include <QPointer>

namespace korva {

namespace {

constexpr int16_t serverWaitTextGroup = 6621;
// Sizes and positions here are in twips; the button's left edge is (4800 - 1500) / 2 = 1650, which
// centres it.
constexpr int serverWaitWidth = 4800;
constexpr int serverWaitHeight = 1500;

} // namespace

ServerWaitForm::ServerWaitForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("ServerWaitForm"));
    // The title bar gets no close button, so the window offers Cancel as its way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::pixelsFromTwips(serverWaitWidth), ui::pixelsFromTwips(serverWaitHeight));
    WaitLab = ui::placeControl<ui::Label>(this, "WaitLab", 240, 240, serverWaitWidth - 480, 500);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", (serverWaitWidth - 1500) / 2.0, 840, 1500, 375);
    CancelButt->setCancel(true);
    ui::on(this, &ui::Form::Load, this, &ServerWaitForm::Form_Load);
    ui::on(CancelButt, &ui::Button::Click, this, &ServerWaitForm::CancelButt_Click);
}

void ServerWaitForm::Form_Load()
{
    setCaption(txGetText(serverWaitTextGroup, 0));
    WaitLab->setCaption(txGetText(serverWaitTextGroup, 1));
    CancelButt->setCaption(txGetText(4, 0));
    suCenterOnMainWindow(this);
}

void ServerWaitForm::CancelButt_Click()
{
    engine::ffnCancelRequest();
    Hide();
}

void showServerWait(bool waiting)
{
    static QPointer<ServerWaitForm> form;
    if (!waiting) {
        // The end of a wait that never showed the window creates nothing.
        if (form)
            form->Hide();
        return;
    }
    if (!form)
        form = new ServerWaitForm;
    form->load();
    // Shown without a loop of its own: the waiting read runs the events, and the window's
    // modality keeps the user's input from the others.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
}

} // namespace korva
