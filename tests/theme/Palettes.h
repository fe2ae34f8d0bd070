#pragma once
// The palettes the desktop-colour tests run under, and a scope that selects the palette scheme
// with one of them (the suites' shared main selects the classic scheme).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <memory>
#include <ostream>
#include <string>

#include "ombrel/platform/graphics/SystemColors.h"

namespace theme_tests {

enum class Desktop { Light, Dark, HighContrast };

inline std::string DesktopName(Desktop d) {
    switch (d) {
        case Desktop::Light: return "Light";
        case Desktop::Dark: return "Dark";
        case Desktop::HighContrast: return "HighContrast";
    }
    return "?";
}
inline void PrintTo(Desktop d, std::ostream* os) { *os << DesktopName(d); }

inline QPalette PaletteOf(Desktop desktop) {
    switch (desktop) {
        case Desktop::Light: {
            // The Fusion style's own palette: what an application gets by default.
            std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
            return fusion->standardPalette();
        }
        case Desktop::Dark: {
            // The usual dark palette for Fusion applications.
            QPalette p(QColor(53, 53, 53), QColor(53, 53, 53));
            p.setColor(QPalette::WindowText, Qt::white);
            p.setColor(QPalette::Base, QColor(35, 35, 35));
            p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
            p.setColor(QPalette::Text, Qt::white);
            p.setColor(QPalette::ButtonText, Qt::white);
            p.setColor(QPalette::Highlight, QColor(42, 130, 218));
            p.setColor(QPalette::HighlightedText, QColor(35, 35, 35));
            p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
            return p;
        }
        case Desktop::HighContrast: {
            QPalette p(Qt::black, Qt::black);
            p.setColor(QPalette::WindowText, Qt::white);
            p.setColor(QPalette::Base, Qt::black);
            p.setColor(QPalette::Text, Qt::white);
            p.setColor(QPalette::ButtonText, Qt::white);
            p.setColor(QPalette::Highlight, QColor(26, 235, 255));
            p.setColor(QPalette::HighlightedText, Qt::black);
            return p;
        }
    }
    return {};
}

// The palette scheme under the given palette for the life of the object.
class ScopedDesktop {
public:
    explicit ScopedDesktop(Desktop desktop) : FPalette(QApplication::palette()) {
        QApplication::setPalette(PaletteOf(desktop));
        vcl::SetColorScheme(vcl::csPaletteColors);
    }
    ~ScopedDesktop() {
        vcl::SetColorScheme(vcl::csClassicColors);
        QApplication::setPalette(FPalette);
    }
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    QPalette FPalette;
};

}  // namespace theme_tests
