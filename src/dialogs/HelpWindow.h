// The help viewer: the program's help pages (HTML files of the edition's help folder) in a
// window of their own, opened at a topic page and its anchor or at the contents page.
#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <QUrl>

class QTextBrowser;

namespace korva {

namespace ui {
class Button;
}

struct HelpRequest;

class HelpWindow final : public ui::Form {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the request in the one help window of the run (made on first use), owned by the
    // main window: modeless, or modal when a modal dialog asks for it.
    static void showRequest(const HelpRequest& request);
    // The help window when one is loaded.
    static HelpWindow* existing();

    // Opens the page of the request: the topic page at its anchor, or the contents page for an
    // empty topic or a topic whose page the help folder does not hold.
    void open(const HelpRequest& request);
    // The page shown, with its anchor.
    QUrl shownPage() const;

    ui::Button* ContentsButt{};
    ui::Button* BackButt{};
    ui::Button* ForwardButt{};
    QTextBrowser* HelpView{};

private:
    void ContentsButt_Click();
    void Form_Resize();
    void updateButtons();

    QString m_folder;
};

} // namespace korva
