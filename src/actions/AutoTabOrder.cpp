/*
 * Numbers a form's elements by position. It collects the indexes of all but the labels, sorts them
 * by one number made from top and left, and writes each one's rank into its parameters; the form's
 * own list keeps its order.
 */
#include "actions/AutoTabOrder.h"

#include "actions/FormParts.h"
#include "common/ParamString.h"
#include "store/FormDef.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace korva {

void pvSetTabOrder(FormDef& form, bool rowsFirst)
{
    // One coordinate times 1000 plus the other: a place in twips sorts below 1000 in the second.
    const auto key = [rowsFirst](const ElementDef& el) {
        // Row by row, Top 300 and Left 120 give 300120.
        return rowsFirst ? int64_t(el.Top) * 1000 + el.Left : int64_t(el.Left) * 1000 + el.Top;
    };
    std::vector<int16_t> order;
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        if (form.Elements[size_t(i)].Kind != ElLabel)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int16_t a, int16_t b) {
        return key(form.Elements[size_t(a)]) < key(form.Elements[size_t(b)]);
    });
    // n is the rank and order[n] the element: an order of 2, 0 gives element 2 the place 0 and
    // element 0 the place 1.
    for (size_t n = 0; n < order.size(); ++n)
        ParSet(form.Elements[size_t(order[n])].Params, QStringLiteral("tabo"), QString::number(n));
}

void pvSortTabOrder(FormDef& form, int16_t mode)
{
    pvSetTabOrder(form, mode == 1);
}

} // namespace korva
