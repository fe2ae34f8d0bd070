#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <cstdlib>

#include "ombrel/platform/graphics/SystemColors.h"

int main(int argc, char** argv) {
    // No display is needed or wanted: every test runs on Qt's offscreen platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The suites pin pixels of the classic look: the classic colour scheme and, as the
    // platform's font, the 8-point face that look was drawn with. Tests of the desktop's
    // colours and fonts choose theirs (see tests/theme).
    vcl::SetColorScheme(vcl::csClassicColors);
    QApplication::setFont(QFont("DejaVu Sans", 8));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
