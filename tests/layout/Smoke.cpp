/*
 * Parents a single group to a bar, expects it to become active, paints, then frees everything
 * through the form.
 */
#include <gtest/gtest.h>
#include <ombrel/Ombrel.h>
#include "support/Pixels.h"
TEST(Smoke, BarWithGroups) {
    auto* form = new vcl::TForm(nullptr);
    auto* bar = new ombrel::TOmbrel(form);
    bar->SetParent(form);
    auto* g = new ombrel::TOmbrelGroup(form);
    g->SetParent(bar);
    EXPECT_EQ(bar->ActiveGroup(), g);
    testing_support::PaintNow(*bar);
    EXPECT_PIXEL(*bar, 1, 1, vcl::clBlack);
    delete form;
}
