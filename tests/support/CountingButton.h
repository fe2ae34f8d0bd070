#pragma once
// A button that counts every call of Paint, the paint cycles and the repaints of a freed
// surface alike, for tests that show what costs no paint.

#include <ombrel/Ombrel.h>

namespace testing_support {

class CountingButton : public ombrel::TOmbrelButton {
public:
    using TOmbrelButton::TOmbrelButton;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TOmbrelButton::Paint();
    }
};

}  // namespace testing_support
