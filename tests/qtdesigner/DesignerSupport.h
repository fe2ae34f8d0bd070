#pragma once
// A headless Qt Designer: the form editor core with its integration, the plugins found on the
// library paths (the build tree's plugin folder among them) and one form window with an empty
// form, which is what Designer holds when the user starts a new widget form.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDesigner/QExtensionManager>
#include <string>
#include <vector>

#include "control/Ombrel.h"
#include "control/OmbrelButton.h"
#include "control/OmbrelGroup.h"

namespace designer_support {

// The folder that holds designer/ with the plugin: what QT_PLUGIN_PATH names.
inline QString PluginRoot() {
    QDir dir = QFileInfo(QStringLiteral(OMBREL_DESIGNER_PLUGIN)).absoluteDir();
    dir.cdUp();
    return dir.absolutePath();
}

inline QString PluginFolder() { return QFileInfo(QStringLiteral(OMBREL_DESIGNER_PLUGIN)).absolutePath(); }

inline const char* EmptyForm =
    "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
    "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>"
    "</widget></ui>";

class TDesigner {
public:
    TDesigner() {
        QCoreApplication::addLibraryPath(PluginRoot());
        Core = QDesignerComponents::createFormEditor(nullptr);
        new QDesignerIntegration(Core, Core);  // form windows need one
        QDesignerComponents::initializePlugins(Core);
        Form = NewForm(QString::fromLatin1(EmptyForm));
    }
    ~TDesigner() {
        for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) delete *it;
        delete Core;
    }
    TDesigner(const TDesigner&) = delete;
    TDesigner& operator=(const TDesigner&) = delete;

    QDesignerFormWindowInterface* NewForm(const QString& contents) {
        QDesignerFormWindowInterface* fw = Core->formWindowManager()->createFormWindow(nullptr);
        FForms.push_back(fw);
        EXPECT_TRUE(fw->setContents(contents));
        Core->formWindowManager()->setActiveFormWindow(fw);
        fw->show();  // as in Designer; Qt tells hidden widgets of geometry changes only when shown
        return fw;
    }

    // A bar put on the form as a drop from the widget box does it: made by Designer's widget
    // factory, named, managed.
    ombrel::TOmbrel* DropBar() {
        QWidget* w = Core->widgetFactory()->createWidget(QStringLiteral("TOmbrel"), Form->mainContainer());
        w->setObjectName(QStringLiteral("ombrel"));
        Form->ensureUniqueObjectName(w);
        Form->manageWidget(w);
        return dynamic_cast<ombrel::TOmbrel*>(w);
    }

    QDesignerTaskMenuExtension* TaskMenu(QWidget* w) const {
        return qt_extension<QDesignerTaskMenuExtension*>(Core->extensionManager(), w);
    }

    std::vector<std::string> Verbs(QWidget* w) const {
        std::vector<std::string> verbs;
        if (QDesignerTaskMenuExtension* menu = TaskMenu(w))
            for (QAction* a : menu->taskActions()) verbs.push_back(a->text().toStdString());
        return verbs;
    }

    // Chooses the verb from the widget's context menu, as the user does.
    void Run(QWidget* w, const std::string& verb) const {
        if (QDesignerTaskMenuExtension* menu = TaskMenu(w))
            for (QAction* a : menu->taskActions())
                if (a->text().toStdString() == verb) {
                    a->trigger();
                    return;
                }
        ADD_FAILURE() << "no verb \"" << verb << "\" for " << w->objectName().toStdString();
    }

    QDesignerPropertySheetExtension* Sheet(QWidget* w) const {
        return qt_extension<QDesignerPropertySheetExtension*>(Core->extensionManager(), w);
    }

    QDesignerFormEditorInterface* Core = nullptr;
    QDesignerFormWindowInterface* Form = nullptr;

private:
    std::vector<QDesignerFormWindowInterface*> FForms;
};

inline std::vector<std::string> GroupNames(const ombrel::TOmbrel& bar) {
    std::vector<std::string> names;
    for (int i = 0; i < bar.GroupCount(); ++i) names.push_back(bar.GetGroup(i)->Name());
    return names;
}

inline std::vector<std::string> ButtonNames(const ombrel::TOmbrelGroup& group) {
    std::vector<std::string> names;
    for (int i = 0; i < group.ButtonCount(); ++i) names.push_back(group.GetButton(i)->Name());
    return names;
}

}  // namespace designer_support

#endif
