#pragma once
// The tree the switch tests slide: a shown form, 300 pixels wide, with a bar of captioned groups
// (one per column size) of captioned counting buttons with icons, frame pacing off while it lives.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "support/CountingButton.h"
#include "support/Pixels.h"

namespace animation_test {

struct SlideBar {
    SlideBar(int height, const std::vector<int>& columns) {
        form = new vcl::TForm(nullptr);
        form->SetBounds(0, 0, 300, height);
        auto* images = new vcl::TImageList(form);
        images->SetWidth(32);
        images->SetHeight(32);
        for (const Qt::GlobalColor colour : {Qt::transparent, Qt::darkGreen, Qt::darkRed}) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(colour);
            images->Add(image);
        }
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        bar->SetImages(images);
        for (size_t g = 0; g < columns.size(); ++g) {
            auto* group = new ombrel::TOmbrelGroup(form);
            group->SetParent(bar);
            group->SetCaption("Group " + std::to_string(g));
            groups.push_back(group);
            buttons.emplace_back();
            for (int b = 0; b < columns[g]; ++b) {
                auto* button = new testing_support::CountingButton(form);
                button->SetParent(group);
                button->SetCaption("Button " + std::to_string(b));
                button->SetImage(1 + b % 2);
                buttons.back().push_back(button);
            }
        }
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        vcl::Application->SetFramePacing(false);
    }
    ~SlideBar() {
        vcl::Application->OnMessagesProcessed = nullptr;
        vcl::Application->SetFramePacing(true);
        delete form;
    }
    SlideBar(const SlideBar&) = delete;
    SlideBar& operator=(const SlideBar&) = delete;

    // What the window shows: its backing store as the last paint left it.
    QImage Screen() const {
        const QImage* shown = testing_support::BackingImage(form);
        return shown ? shown->copy() : QImage();
    }

    vcl::TForm* form = nullptr;
    ombrel::TOmbrel* bar = nullptr;
    std::vector<ombrel::TOmbrelGroup*> groups;
    std::vector<std::vector<testing_support::CountingButton*>> buttons;
};

}  // namespace animation_test
