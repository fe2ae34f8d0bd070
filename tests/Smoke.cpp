/*
 * Checks that the first group put into a bar becomes its active group.
 */
#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>
TEST(Smoke, BarWithGroups) {
    vcl::TForm form;
    auto* bar = new ombrel::TOmbrel(&form);
    bar->SetParent(&form);
    auto* g = new ombrel::TOmbrelGroup(&form);
    g->SetParent(bar);
    EXPECT_EQ(bar->ActiveGroup(), g);
}
