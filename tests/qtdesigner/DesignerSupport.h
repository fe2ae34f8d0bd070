#pragma once
// A headless Qt Designer: the form editor core with its integration, the plugins found on the
// library paths (the build tree's plugin folder among them) and one form window with an empty
// form, which is what Designer holds when the user starts a new widget form. The form windows
// stay hidden: shown, their activation reaches parts of Designer that only its own main
// window sets up.

#ifndef OMBREL_NO_DESIGNER_PLUGIN

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerActionEditorInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerObjectInspectorInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDesigner/QExtensionManager>
#include <string>
#include <vector>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"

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

// Designer asks its user now and then with a message box (a resource file of a form that it
// cannot find, say); headless, no one would answer and the test would wait for ever. Each such
// question is dismissed as Escape dismisses it, and named.
class TNoOneAnswers : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && box->isModal()) {
                qWarning("headless Designer: dismissed \"%s\"", qPrintable(box->text()));
                QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            }
        return false;
    }
};

// One form editor for the whole run, as Designer has one: a core that is destroyed leaves
// application event filters behind that the next one's events run into.
inline QDesignerFormEditorInterface* SharedCore() {
    static QDesignerFormEditorInterface* core = [] {
        QCoreApplication::addLibraryPath(PluginRoot());
        qApp->installEventFilter(new TNoOneAnswers(qApp));
        QDesignerFormEditorInterface* c = QDesignerComponents::createFormEditor(nullptr);
        new QDesignerIntegration(c, c);  // form windows need one
        QDesignerComponents::initializePlugins(c);
        // Designer's panes: activating a form window talks to them.
        c->setWidgetBox(QDesignerComponents::createWidgetBox(c, nullptr));
        c->setPropertyEditor(QDesignerComponents::createPropertyEditor(c, nullptr));
        c->setObjectInspector(QDesignerComponents::createObjectInspector(c, nullptr));
        c->setActionEditor(QDesignerComponents::createActionEditor(c, nullptr));
        return c;
    }();
    return core;
}

// The forms of one test; they go with it.
class TDesigner {
public:
    TDesigner() : Core(SharedCore()) { Form = NewForm(QString::fromLatin1(EmptyForm)); }
    ~TDesigner() {
        QDesignerFormWindowManagerInterface* manager = Core->formWindowManager();
        manager->setActiveFormWindow(nullptr);
        for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) {
            manager->removeFormWindow(*it);
            delete *it;
        }
    }
    TDesigner(const TDesigner&) = delete;
    TDesigner& operator=(const TDesigner&) = delete;

    QDesignerFormWindowInterface* NewForm(const QString& contents) {
        QDesignerFormWindowInterface* fw = Core->formWindowManager()->createFormWindow(nullptr);
        FForms.push_back(fw);
        EXPECT_TRUE(fw->setContents(contents));
        Core->formWindowManager()->setActiveFormWindow(fw);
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
