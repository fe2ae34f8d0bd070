/*
 * Offers the verbs of component editors in Designer's context menu and makes what they do
 * undoable. InstallExtensions registers a factory that gives suitable controls a TVerbMenu, whose
 * actions lead through RunVerb to RunDesignerAction. That function records the property values of
 * the form's managed controls, runs the verb with a TFormDesigner and compares the values
 * afterwards. Controls made through CreateComponent enter the undo history as TInsertCommand, and
 * changed properties of existing controls as TPropertyCommand, all inside one command named after
 * the verb.
 */
#include "ombrel/design/qtdesigner/TaskMenu.h"

#include <QExtensionManager>
#include <QMetaProperty>
#include <QUndoStack>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerObjectInspectorInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDebug>
#include <exception>
#include <map>
#include <memory>

#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/design/qtdesigner/Plugin.h"
#include "ombrel/design/qtdesigner/Shell.h"
#include "ombrel/platform/design/DesignedPlacement.h"
#include "ombrel/platform/widgets/Control.h"

namespace ombreldesigner {

using namespace vcl;

namespace {

// The values of a control's own Qt properties (those made from its published properties).
using TValues = std::map<QString, QVariant>;

// Starting at propertyOffset leaves out what the base classes declare, such as objectName and
// geometry. Each read goes through the generated getter, and so through TShell.
TValues ReadValues(QWidget* widget) {
    TValues values;
    const QMetaObject* meta = widget->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        values[QString::fromLatin1(p.name())] = p.read(widget);
    }
    return values;
}

using TSnapshot = std::map<QWidget*, TValues>;

// The main container is added by hand because findChildren returns descendants without the widget
// itself. Widgets the form does not manage, such as inner parts of a control, stay out. The keys
// are plain pointers, so a snapshot taken before a verb may be searched afterwards, but its
// widgets must not be dereferenced.
TSnapshot Snapshot(QDesignerFormWindowInterface* fw) {
    TSnapshot snapshot;
    QWidget* main = fw->mainContainer();
    if (!main) return snapshot;
    std::vector<QWidget*> widgets{main};
    for (QWidget* w : main->findChildren<QWidget*>()) widgets.push_back(w);
    for (QWidget* w : widgets)
        if (ShellOf(w) && fw->isManaged(w)) snapshot[w] = ReadValues(w);
    return snapshot;
}

QDesignerPropertySheetExtension* SheetOf(QDesignerFormWindowInterface* fw, QWidget* widget) {
    return qt_extension<QDesignerPropertySheetExtension*>(fw->core()->extensionManager(), widget);
}

// The editor shows one object at a time, so nothing happens unless it is this widget. Value and
// changed mark come from the property sheet, which has to be up to date before the call.
void ShowInPropertyEditor(QDesignerFormWindowInterface* fw, QWidget* widget, const QString& name) {
    QDesignerPropertyEditorInterface* editor = fw->core()->propertyEditor();
    if (!editor || editor->object() != widget) return;
    if (QDesignerPropertySheetExtension* sheet = SheetOf(fw, widget)) {
        const int index = sheet->indexOf(name);
        if (index >= 0) editor->setPropertyValue(name, sheet->property(index), sheet->isChanged(index));
    }
}

// The mark decides whether Designer saves the property with the form. It is set first because
// ShowInPropertyEditor reads it back from the sheet; a name the sheet does not know is skipped.
void MarkChanged(QDesignerFormWindowInterface* fw, QWidget* widget, const QString& name, bool changed) {
    if (QDesignerPropertySheetExtension* sheet = SheetOf(fw, widget)) {
        const int index = sheet->indexOf(name);
        if (index >= 0) sheet->setChanged(index, changed);
    }
    ShowInPropertyEditor(fw, widget, name);
}

// A control that a verb had Designer create. Undone, it leaves the form (out of its layer
// parent, unmanaged) and is kept for a redo; a command that goes while undone frees it.
class TInsertCommand : public QUndoCommand {
public:
    // The undo text takes the objectName as it is now, so the control needs its final name before
    // the command is made.
    TInsertCommand(QDesignerFormWindowInterface* fw, TControl* control)
        : QUndoCommand(QObject::tr("Insert '%1'").arg(control->objectName())), FFormWindow(fw), FControl(control) {}

    // While the control is on the form, its parent owns it. FOut marks the time in which the
    // command alone holds it, for instance when a new command discards the undone ones.
    ~TInsertCommand() override {
        if (FOut)
            if (TControl* control = FControl.Get()) delete control;
    }

    // Pushing a command runs redo at once. On that first run FOut is false and the control already
    // sits where the factory put it, so only managing, showing and selecting are left to do.
    void redo() override {
        QDesignerFormWindowInterface* fw = FFormWindow;
        TControl* control = FControl.Get();
        if (!fw || !control) return;
        if (FOut) {
            // The layer parent goes first, since SetParent keeps the layer's own parent relation.
            // The Qt parent serves a control whose container was not a layer control.
            if (TWinControl* parent = FLayerParent.Get()) control->SetParent(parent);
            else if (FQtParent) control->QWidget::setParent(FQtParent);
            FOut = false;
        }
        fw->manageWidget(control);
        // Designer's widget factory leaves a new widget marked hidden (its own insertions show
        // the widget); moved before it ever painted, it would keep the pixels it was moved onto.
        if (control->isHidden()) control->show();
        fw->clearSelection(false);
        fw->selectWidget(control, true);
    }

    // Selection and management end while the control is still in the form. Both parents are noted
    // before it is detached, because detaching clears them, and redo needs them to return it to
    // the same place.
    void undo() override {
        QDesignerFormWindowInterface* fw = FFormWindow;
        TControl* control = FControl.Get();
        if (!fw || !control) return;
        fw->clearSelection(false);
        fw->unmanageWidget(control);
        FLayerParent = TGuard<TWinControl>(control->Parent());
        FQtParent = control->parentWidget();
        if (control->Parent()) control->SetParent(nullptr);
        else control->QWidget::setParent(nullptr);
        FOut = true;
    }

private:
    QPointer<QDesignerFormWindowInterface> FFormWindow;
    TGuard<TControl> FControl;
    TGuard<TWinControl> FLayerParent;
    QPointer<QWidget> FQtParent;
    bool FOut = false;
};

// A property that a verb changed on a control that was there before. The verb has set the
// value already; the command marks it as set in Designer and gives the old one back on undo.
class TPropertyCommand : public QUndoCommand {
public:
    // The value before the verb and the earlier changed mark are both kept, so undoing a first
    // change also makes the property count as unset again.
    TPropertyCommand(QDesignerFormWindowInterface* fw, QWidget* widget, QString name, QVariant before, QVariant after,
                     bool wasChanged)
        : QUndoCommand(QObject::tr("Change '%1' of '%2'").arg(name, widget->objectName())),
          FFormWindow(fw),
          FWidget(widget),
          FName(std::move(name)),
          FBefore(std::move(before)),
          FAfter(std::move(after)),
          FWasChanged(wasChanged) {}

    // The first redo comes from the push, when the verb has already set the value, so it just
    // marks the property. If a caption went from A to B, the push writes nothing, undo writes A
    // with the old mark, and a later redo writes B.
    void redo() override { Apply(FAfter, true, !FFirst); FFirst = false; }
    void undo() override { Apply(FBefore, FWasChanged, true); }

private:
    // The value is written before the mark, so that the property editor is refreshed with the new
    // value. A form window or widget that is gone turns the command into a no-op.
    void Apply(const QVariant& value, bool changed, bool write) {
        QDesignerFormWindowInterface* fw = FFormWindow;
        if (!fw || !FWidget) return;
        if (write) FWidget->setProperty(FName.toLatin1().constData(), value);
        MarkChanged(fw, FWidget, FName, changed);
    }

    QPointer<QDesignerFormWindowInterface> FFormWindow;
    QPointer<QWidget> FWidget;
    QString FName;
    QVariant FBefore, FAfter;
    bool FWasChanged;
    bool FFirst = true;
};

// The designer's rule with the form's main container as the root, the widgets the form manages
// as the designed ones, and Designer's own containers taking children too.
QWidget* ContainerFor(QDesignerFormWindowInterface* fw, TComponent* requested) {
    return DesignedContainerFor(
        requested, fw->mainContainer(), [fw](QWidget* w) { return fw->isManaged(w); },
        [fw](QWidget* w) { return fw->core()->widgetDataBase()->isContainer(w); });
}

}  // namespace

// ---- TFormDesigner ---------------------------------------------------------------------

TFormDesigner::TFormDesigner(QDesignerFormWindowInterface* formWindow) : FFormWindow(formWindow) {}

// RunDesignerAction keeps the designer on its stack, so a reference still counted here would
// outlive the object it refers to.
TFormDesigner::~TFormDesigner() {
    if (FRefCount != 0) qWarning("Ombrel designer plugin: %d designer reference(s) not released", FRefCount);
}

// Creates the control through Designer's own factory and puts it on the undo stack. Failures are
// thrown, not returned as nullptr, so an editor that gets a result has a control already managed
// by the form.
TComponent* TFormDesigner::CreateComponent(TComponentClass cls, TComponent* parent, int left, int top, int width,
                                           int height) {
    QDesignerFormWindowInterface* fw = FFormWindow;
    if (!fw || !fw->mainContainer()) throw EComponentError("The form window is gone");
    if (!cls) throw EComponentError("No class to create a component of");
    QDesignerFormEditorInterface* core = fw->core();
    const QString className = QString::fromStdString(cls->Name);
    if (core->widgetDataBase()->indexOfClassName(className) < 0)
        throw EComponentError("Designer does not know the class " + cls->Name);
    QWidget* widget = core->widgetFactory()->createWidget(className, ContainerFor(fw, parent));
    // The cast gives nullptr both for a missing widget and for one that is no control. Deleting a
    // null pointer does nothing, so one branch covers both cases.
    auto* control = dynamic_cast<TControl*>(widget);
    if (!control) {
        delete widget;
        throw EComponentError("Designer made no control of the class " + cls->Name);
    }
    SetRequestedBounds(*control, left, top, width, height);
    widget->setObjectName(DesignerBaseName(cls->Name));
    // The base name may be taken already, in which case Designer alters it. The shell listens to
    // objectName and passes the result on to the layer's Name.
    fw->ensureUniqueObjectName(widget);
    // The stack takes ownership of the command, and its redo puts the control under the form's
    // management right here.
    fw->commandHistory()->push(new TInsertCommand(fw, control));
    // These values are read before the caller gets the control, so whatever differs after the verb
    // was set by the verb and not by creation.
    FCreated.push_back({widget, ReadValues(widget)});
    return control;
}

void TFormDesigner::Modified() {
    if (FFormWindow) FFormWindow->setDirty(true);
}


// ---- the verbs -------------------------------------------------------------------------

void RunVerb(QWidget* widget, int index) {
    // The first editor gets no designer because it is just asked for its verbs. The index is
    // checked again, as the menu may have been built when the control offered other verbs. A
    // second editor, made with the designer, carries the verb out.
    auto* component = dynamic_cast<TComponent*>(widget);
    if (!component || !QDesignerFormWindowInterface::findFormWindow(widget)) return;
    const std::unique_ptr<TComponentEditor> probe = GetComponentEditor(component, nullptr);
    if (index < 0 || index >= probe->GetVerbCount()) return;
    RunDesignerAction(widget, QString::fromStdString(probe->GetVerb(index)), [component, index](TFormDesigner& designer) {
        GetComponentEditor(component, &designer)->ExecuteVerb(index);
    });
}

// Runs the action as one undoable step. The order matters: snapshot, open the command, run,
// compare, push the differences, close the command. Without a form window around the widget
// nothing is run.
void RunDesignerAction(QWidget* widget, const QString& verb, const std::function<void(TFormDesigner&)>& action) {
    QPointer<QDesignerFormWindowInterface> fw = QDesignerFormWindowInterface::findFormWindow(widget);
    if (!fw) return;
    TFormDesigner designer(fw);

    const TSnapshot before = Snapshot(fw);
    QUndoStack* stack = fw->commandHistory();
    // The position is kept to recognise the finished command later: if it is the newest entry, it
    // sits at exactly this index.
    const int start = stack->index();
    fw->beginCommand(verb);
    try {
        action(designer);
    } catch (const std::exception& e) {
        // The exception goes no further, so the command opened above still gets closed and changes
        // made before the failure can be undone.
        qWarning("Ombrel designer plugin: %s failed: %s", qPrintable(verb), e.what());
    }
    // The undo stack belongs to the form window, so neither it nor the snapshots may be used once
    // the window is gone.
    if (!fw) return;  // the verb let Designer close the form

    // New controls store whatever the verb set on them (their captions); controls that were
    // there get a command per changed property.
    const TSnapshot after = Snapshot(fw);
    QWidget* last = nullptr;
    // New controls get marks but no property commands: undoing the insertion takes the whole
    // control away, and redoing it brings back the same object with its values. A control that the
    // verb removed again is passed over.
    for (const TFormDesigner::TCreated& created : designer.Created()) {
        QWidget* w = created.Widget;
        if (!w || !fw->isManaged(w)) continue;
        last = w;
        for (const auto& [name, value] : ReadValues(w)) {
            auto was = created.Values.find(name);
            if (was == created.Values.end() || was->second != value) MarkChanged(fw, w, name, true);
        }
    }
    // Asked in addition to the lookup in the first snapshot, because a new control may have been
    // given the address of one that the verb deleted.
    const auto madeByVerb = [&designer](QWidget* w) {
        for (const TFormDesigner::TCreated& created : designer.Created())
            if (created.Widget == w) return true;
        return false;
    };
    for (const auto& [w, values] : after) {
        auto old = before.find(w);
        if (old == before.end() || madeByVerb(w)) continue;  // new: taken care of above
        for (const auto& [name, value] : values) {
            auto was = old->second.find(name);
            if (was == old->second.end() || was->second == value) continue;
            QDesignerPropertySheetExtension* sheet = SheetOf(fw, w);
            const int i = sheet ? sheet->indexOf(name) : -1;
            // Has to be read before the push, whose immediate redo sets the mark to true.
            const bool wasChanged = i >= 0 && sheet->isChanged(i);
            fw->commandHistory()->push(new TPropertyCommand(fw, w, name, was->second, value, wasChanged));
        }
    }
    fw->endCommand();
    // A verb that changed nothing (Select Group on the expanded group) leaves no undo entry.
    if (stack->index() == start + 1 && stack->count() == start + 1)
        if (QUndoCommand* made = const_cast<QUndoCommand*>(stack->command(start)); made && made->childCount() == 0) {
            // QUndoStack does not run an obsolete command on undo but deletes it, so this drops
            // the empty entry and moves the index back to start without touching the form. The
            // const_cast is needed because the stack hands out const pointers.
            made->setObsolete(true);
            stack->undo();
        }
    // Each insertion selected its own control. Of several new ones, the last that is still managed
    // ends up as the sole selection.
    if (last) {
        fw->clearSelection(false);
        fw->selectWidget(last, true);
    }
    // Both panes are given what they already show, to have them read it anew after the verb.
    if (QDesignerObjectInspectorInterface* inspector = fw->core()->objectInspector()) inspector->setFormWindow(fw);
    if (QDesignerPropertyEditorInterface* editorPane = fw->core()->propertyEditor())
        if (QObject* shown = editorPane->object()) editorPane->setObject(shown);
}

// ---- TVerbMenu -------------------------------------------------------------------------

TVerbMenu::TVerbMenu(QWidget* widget, QObject* parent) : QObject(parent), FWidget(widget) {
    // The editor is dropped once its verbs are listed, so an action keeps just the index and
    // RunVerb makes an editor afresh. The actions are children of the menu and go with it.
    auto* component = dynamic_cast<TComponent*>(widget);
    if (!component) return;
    const std::unique_ptr<TComponentEditor> editor = GetComponentEditor(component, nullptr);
    for (int i = 0; i < editor->GetVerbCount(); ++i) {
        auto* action = new QAction(QString::fromStdString(editor->GetVerb(i)), this);
        connect(action, &QAction::triggered, this, [this, i] {
            if (FWidget) RunVerb(FWidget, i);
        });
        FActions.append(action);
    }
}

// The first verb serves as the default edit action; without verbs there is none.
QAction* TVerbMenu::preferredEditAction() const { return FActions.isEmpty() ? nullptr : FActions.first(); }
QList<QAction*> TVerbMenu::taskActions() const { return FActions; }

// ---- TVerbMenuFactory ------------------------------------------------------------------

TVerbMenuFactory::TVerbMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

// Returning nullptr means that this factory has no menu for the object. The ShellOf test limits
// menus to the classes the plugin makes, so plain Qt widgets and inner parts of a control get
// none.
QObject* TVerbMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const {
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    auto* component = dynamic_cast<TComponent*>(object);
    if (!widget || !component || !ShellOf(object)) return nullptr;
    // Groups and buttons live in a bar; alone (a form made of a group) they have no verbs.
    if (auto* group = qobject_cast<ombrel::TOmbrelGroup*>(object); group && !group->Bar()) return nullptr;
    // A button needs the whole chain: a group, and a bar that holds the group. The group is tested
    // first because Bar is called through it.
    if (auto* button = qobject_cast<ombrel::TOmbrelButton*>(object); button && !(button->Group() && button->Group()->Bar()))
        return nullptr;
    if (GetComponentEditor(component, nullptr)->GetVerbCount() <= 0) return nullptr;
    return new TVerbMenu(widget, parent);
}

// May be called repeatedly. The property set on the manager marks that the factory is registered,
// so a second call for the same manager adds no duplicate. The factory is a child of the manager
// and is deleted with it.
void InstallExtensions(QDesignerFormEditorInterface* core) {
    QExtensionManager* manager = core ? core->extensionManager() : nullptr;
    if (!manager || manager->property("ombrelVerbMenus").toBool()) return;
    manager->registerExtensions(new TVerbMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
    manager->setProperty("ombrelVerbMenus", true);
}

}  // namespace ombreldesigner
