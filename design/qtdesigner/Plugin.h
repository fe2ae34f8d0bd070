#pragma once
// The Qt Designer plugin of the package. Loaded, it calls the package's Register and offers
// what Register put in the layer's design registry: each class of a palette page as a widget
// box entry in a group of the page's name, with the class's palette bitmap as its icon; each
// class registered without an icon as a class Designer knows (it loads and saves it, and
// QUiLoader creates it) but does not offer in its widget box. For a selected control Designer
// shows the verbs of the control's registered component editor in its context menu.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <vector>

#include "ombrel/platform/properties/Published.h"

class QDesignerFormEditorInterface;

namespace ombreldesigner {

// The widget box group of classes that Designer knows but does not offer.
inline constexpr const char* InvisibleGroup = "[invisible]";

class TWidgetEntry : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    // `page` is the palette page, empty for a class without a palette icon.
    TWidgetEntry(vcl::TComponentClass cls, QString page, QObject* parent);

    vcl::TComponentClass Class() const { return FClass; }

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    // A class whose controls accept child controls (csAcceptsControls).
    bool isContainer() const override { return FContainer; }
    QWidget* createWidget(QWidget* parent) override;
    // Once per form editor: Designer asks each entry and initializes the ones that say no.
    bool isInitialized() const override { return !FCore.isNull(); }
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    vcl::TComponentClass FClass;
    QString FPage;
    bool FContainer = false;
    int FWidth = 0, FHeight = 0;  // what a new control of the class measures
    QPointer<QObject> FCore;
};

class TOmbrelDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TOmbrelDesignerPlugin(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface*> FEntries;
};

// The name Designer's way gives a new control of the class before it makes it unique in the
// form: the class name without its leading T, starting in lower case ("ombrelGroup").
QString DesignerBaseName(const std::string& className);

// Sets up the task menu extension of the package's controls in a form editor (once per core).
void InstallExtensions(QDesignerFormEditorInterface* core);

}  // namespace ombreldesigner
