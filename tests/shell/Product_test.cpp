/*
 * Pins the exact long and short product names as literals.
 */
#include "base/Product.h"

#include <gtest/gtest.h>

TEST(Product, NamesTheEdition)
{
    EXPECT_EQ(korva::productName(), QStringLiteral("Quorvane Inventory"));
    EXPECT_EQ(korva::productShortName(), QStringLiteral("KORVA"));
}
