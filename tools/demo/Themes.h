#pragma once
// The desktops the demo's pictures show it on: the application's default palette, a dark one
// and a high-contrast one. The bar takes its colours from whichever is in effect.

#include <QPalette>
#include <QString>
#include <vector>

namespace demo {

struct Theme {
    QString name;  // theme-<name>.png
    QPalette palette;
};

inline std::vector<Theme> Themes(const QPalette& light) {
    QPalette dark(QColor(45, 45, 48), QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Highlight, QColor(38, 120, 200));
    dark.setColor(QPalette::HighlightedText, Qt::white);

    QPalette contrast(Qt::black, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        contrast.setColor(role, Qt::white);
    contrast.setColor(QPalette::Base, Qt::black);
    contrast.setColor(QPalette::Highlight, QColor(255, 255, 0));
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    return {{"light", light}, {"dark", dark}, {"contrast", contrast}};
}

}  // namespace demo
