#pragma once
// A .ui file read by Qt's own QUiLoader with the Designer plugin's classes, as a Designer user's
// application without the library's loader would read it.

#ifdef OMBREL_DESIGNER_PLUGIN

#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QWidget>
#include <memory>

// nullptr when the file cannot be opened or the loader builds nothing.
inline std::unique_ptr<QWidget> LoadWithDesignerPlugin(const QString& path) {
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QFileInfo(QStringLiteral(OMBREL_DESIGNER_PLUGIN)).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

#endif
