// The welcome window: a strip of large buttons switching between the pages to create a
// database, open one (with the recently used files), the quick start and the study documents.
#pragma once

#include "dialogs/WelcomeWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "shell/StudyDocs.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class CheckBox;
class ImageList;
class ScrollBar;
} // namespace ui

class WelcomeForm final : public ui::Form {
    Q_OBJECT
public:
    explicit WelcomeForm(QWidget* parent = nullptr);

    // Reads the study documents and draws their list.
    void LoadStudyDocs();
    // Shows the new database's path, kept in the tag of NewDBText(0), in its display form.
    void SetNewDBText0();
    // Prepares the buttons, the first page ("welcome", "new", "open", "start" or "ex"), the
    // recently used files and the new database's fields.
    void Init(const QString& word);
    void SetRecentFiles();
    // Shows the page of the selected button and hides the others.
    void SetNewFrame();
    // Draws the button strip, switching the page first when the selection changed.
    void RedrawButts();

    int buttonCount() const { return m_buttonCount; }
    int selectedButton() const { return m_selected; }
    int hoveredButton() const { return m_hovered; }
    const QString& currentPage() const { return m_currentPage; }
    QString buttonPage(int index) const { return m_buttonPages.at(size_t(index)); }
    const std::vector<DocEntry>& studyDocs() const { return m_docs; }
    int selectedDoc() const { return m_selectedDoc; }

    ui::PictureBox* TopPic{};
    ui::PictureBox* ButtonsPic{};
    ui::Button* UpdButt{};
    ui::ImageList* ButtonsIm{};
    ui::PictureBox* SelPic{};

    ui::PictureBox* OpenDBPic{};
    grid::Grid* NWFiles{};
    ui::Button* ClearFilesButt{};
    ui::Button* OpenButt{};

    ui::PictureBox* NewDBPic{};
    ui::ControlArray<ui::Label> NewLab{this, QStringLiteral("NewLab")};
    ui::ControlArray<ui::TextBox> NewDBText{this, QStringLiteral("NewDBText")};
    ui::ControlArray<ui::Button> NewDBButt{this, QStringLiteral("NewDBButt")};
    ui::CheckBox* NewDBPassCheck{};
    ui::PictureBox* SDKPic{};
    ui::Button* NewDBOkButt{};

    ui::PictureBox* qStartPic{};
    ui::ControlArray<ui::Button> qStartButt{this, QStringLiteral("qStartButt")};

    ui::ControlArray<ui::PictureBox> DocsPic{this, QStringLiteral("DocsPic")};
    ui::ScrollBar* DocsScroll{};
    ui::ControlArray<ui::Button> DocViewButt{this, QStringLiteral("DocViewButt")};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createNewDatabasePage();
    void createOpenPage();
    void createQuickStartPage();
    void createDocumentsPage();

    void AddButt(const QString& caption, const QString& iconKey, const QString& page, const QString& word);
    void RedrawDocs();
    // Opens the database the open page's current row names; hides the window when one is open.
    void openChosenRow();
    void databaseOpened();
    // Opens a file of the program folder with its program; a message when none took it.
    static void openDocument(const QString& path);

    void Form_Load();
    void Form_Activate();
    void ButtonsPic_MouseMove(int16_t button, int16_t shift, double x, double y);
    void ButtonsPic_MouseDown(int16_t button, int16_t shift, double x, double y);
    void UpdButt_Click();
    void TopPic_Click();
    void OpenButt_Click();
    void NWFiles_RowActivated(int row);
    void ClearFilesButt_Click();
    void NewDBButt_Click(int16_t index);
    void NewDBPassCheck_Click();
    void NewDBOkButt_Click();
    void qStartButt_Click(int16_t index);
    void DocsScroll_Change();
    void DocsPic_KeyUp(int16_t& keyCode, int16_t shift);
    void DocsPic_MouseUp(int16_t button, int16_t shift, double x, double y);
    void DocViewButt_Click(int16_t index);

    static constexpr int buttonSlots = 11;
    std::array<QString, buttonSlots> m_buttonCaptions;
    std::array<QString, buttonSlots> m_buttonIcons;
    std::array<QString, buttonSlots> m_buttonPages;
    int m_buttonCount = 0;
    int m_hovered = -1;
    int m_selected = 0;
    QString m_currentPage;
    int m_pageShownLast = -1;

    std::vector<DocEntry> m_docs;
    int m_selectedDoc = 0;
};

// The one welcome window, created on first use.
WelcomeForm& welcomeForm();

} // namespace korva
