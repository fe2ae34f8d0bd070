#pragma once
// The component editors' verbs in Designer's context menu, and the form designer the verbs
// work through: IFormDesigner on a Designer form window.

#include <QAction>
#include <QExtensionFactory>
#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QVariant>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/design/DesignIntf.h"

class QDesignerFormWindowInterface;
class QDesignerFormEditorInterface;

namespace ombreldesigner {

// IFormDesigner on a Designer form window. A component it creates is made by Designer's
// widget factory (so by the plugin), named by the form window (ensureUniqueObjectName, from
// DesignerBaseName), put where DesignedContainerFor says (the first of the requested parent
// and the widgets above it that the form manages and that takes child controls, or the form's
// main container), given its bounds by SetRequestedBounds, managed by the form and selected;
// its insertion is a command on the form's undo stack.
class TFormDesigner final : public vcl::IFormDesigner {
public:
    explicit TFormDesigner(QDesignerFormWindowInterface* formWindow);
    ~TFormDesigner();
    TFormDesigner(const TFormDesigner&) = delete;
    TFormDesigner& operator=(const TFormDesigner&) = delete;

    void AddRef() override { ++FRefCount; }
    void Release() override { --FRefCount; }
    int RefCount() const { return FRefCount; }

    // Throws vcl::EComponentError when the form window is gone, the class is unknown to
    // Designer or Designer does not create a control of it.
    vcl::TComponent* CreateComponent(vcl::TComponentClass cls, vcl::TComponent* parent, int left, int top, int width,
                                     int height) override;
    // A Designer form is no component of the layer: nullptr.
    vcl::TComponent* GetRoot() override { return nullptr; }
    void Modified() override;

    // What this designer created, in order, with the values of its Qt properties as the
    // control was handed out (a destroyed one reads as nullptr).
    struct TCreated {
        QPointer<QWidget> Widget;
        std::map<QString, QVariant> Values;
    };
    const std::vector<TCreated>& Created() const { return FCreated; }

private:
    QPointer<QDesignerFormWindowInterface> FFormWindow;
    std::vector<TCreated> FCreated;
    int FRefCount = 0;
};

// Runs verb `index` of the component editor registered for `widget` on its form window, as
// one command of the form's undo stack named after the verb. Properties that the verb changes
// (a new control's Caption, a bar's ActiveGroup) are marked as set in Designer, so the form
// stores them, and undo gives the old values back. Nothing happens for a widget outside a
// form window or an index without a verb; a failure inside the verb is reported as a
// warning and ends the command with what was done until then.
void RunVerb(QWidget* widget, int index);
// What RunVerb does around a verb, for any action of the plugin that works through a form
// designer on the widget's form window: one command named `verb`, the properties the action
// changes marked and undoable, what it created selected.
void RunDesignerAction(QWidget* widget, const QString& verb, const std::function<void(TFormDesigner&)>& action);

// The verbs of the component editor of one widget, as Designer's task menu actions.
class TVerbMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    TVerbMenu(QWidget* widget, QObject* parent);
    // The first verb, as the editor's Edit does on a double click.
    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    QPointer<QWidget> FWidget;
    QList<QAction*> FActions;
};

// Gives the package's controls that have verbs a TVerbMenu.
class TVerbMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit TVerbMenuFactory(QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace ombreldesigner
