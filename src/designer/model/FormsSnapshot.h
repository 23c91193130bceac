// A copy of the forms table taken when the designer opens, so that closing it can tell whether
// the forms changed and can put them back when the user discards the changes.
#pragma once

#include <memory>

namespace korva {

class FormsSnapshot {
public:
    // Copies the forms and the tables that deleting or adding a form changes with them: the
    // saved queries, the table styles and the report styles with their areas.
    FormsSnapshot();
    ~FormsSnapshot();
    FormsSnapshot(const FormsSnapshot&) = delete;
    FormsSnapshot& operator=(const FormsSnapshot&) = delete;

    // True when a stored setting of any form, or the number or order of the forms, differs.
    // The elements' places in the tab order do not count: building a form on a canvas numbers
    // the elements that have none, so they change by merely showing a form. Nor does the title
    // field that building gives a form whose title field holds no value.
    bool formsChanged() const;
    // Puts the copied tables back. The counters of new ids keep their values, so that no id
    // handed out meanwhile is handed out again.
    void restore() const;

private:
    struct Tables;
    std::unique_ptr<Tables> m_tables;
};

} // namespace korva
