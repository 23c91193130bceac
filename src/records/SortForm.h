// The sort dialog: up to four sort keys for the records of one form, each a field of the form
// and whether it sorts descending ("Z-A"). It edits a sort text ("form;field;fieldz;..."); its
// launcher (dialogs/SortDialog.h) sets it up, shows it modally and reads OutSortSS and the
// outcome from CancelButt's Tag ("1" cancelled, "0" confirmed).
#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "store/RecordSort.h"

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
} // namespace ui

class SortForm final : public ui::Form {
    Q_OBJECT
public:
    static constexpr int16_t rowCount = 4;

    explicit SortForm(QWidget* parent = nullptr);

    // Fills the rows from the sort text and arms the cancelled outcome. A form id other than -1
    // replaces the form the text names.
    void Init(const QString& sortText, int32_t formId);

    QString OutSortSS; // on entry the text edited; after OK the new text
    bool NoSystemFields = false; // fields with the system flag are not offered

    ui::ControlArray<ui::Label> SortFieldLab{this, QStringLiteral("SortFieldLab")};
    ui::ControlArray<ui::ComboBox> SortFieldCombo{this, QStringLiteral("SortFieldCombo")};
    ui::ControlArray<ui::CheckBox> SortOrderCheck{this, QStringLiteral("SortOrderCheck")};
    ui::Button* PresetsButt{};
    ui::Button* HelpButt{};
    ui::Button* SortButt{};
    ui::Button* CancelButt{};

private:
    void Form_Load();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void SortButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();

    SortSpec m_sort;
};

} // namespace korva
