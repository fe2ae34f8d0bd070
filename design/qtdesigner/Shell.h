#pragma once
// What the plugin's Qt classes share. Each registered control class gets a Qt class of the
// same name (TOmbrel, TOmbrelGroup, ...) that derives from the control, carries Q_OBJECT, so
// that Designer and QUiLoader know it by name, and Qt properties made from the class's
// published property descriptions when the plugin is built. TShell does the work behind
// them: it reads and writes the published properties and keeps the layer's Name equal to
// objectName. What Designer changes through Qt on its own (a widget's parent, its geometry)
// the layer itself brings into its fields, as for any Qt code (vcl::TControl::SetParent).

#include <QString>
#include <QWidget>
#include <QMetaObject>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/properties/Published.h"

class QEvent;

namespace ombreldesigner {

// Which published properties become Qt properties. Name and the bounds are Designer's own
// (objectName, geometry); events, binary data and references to components that are not
// controls (image lists, popup menus) have nothing in a Designer form to hold them.
bool IsQtProperty(const vcl::TPropInfo& property);
// "Font.Color" becomes "Font_Color": Qt property names are identifiers.
std::string QtPropertyName(const std::string& published);
// The published property behind a Qt property of a control's class, or nullptr.
const vcl::TPropInfo* PublishedProperty(const vcl::TComponent& component, const QString& qtName);

// How a Qt property holds a published one: integers, booleans, enumerations and sets as
// numbers (a set as its bits); strings, colours and references as text. A colour is its name
// ("clRed", "clInactiveCaption") or "$" and eight hexadecimal digits, as in form files; a
// reference is the referenced component's name.
bool HeldAsText(vcl::TPropKind kind);
// Text properties whose value names something rather than saying it: colours, references
// (a group's name) and names (a font's face). Designer stores them as untranslatable.
bool NamesSomething(const vcl::TPropInfo& property);
// Text that could still become a colour name as the user goes on typing ("clTe").
bool StartsAColourName(const std::string& text);

class TShell;

// Implemented by every Qt class the plugin makes.
class IShellHost {
public:
    virtual TShell& Shell() = 0;

protected:
    ~IShellHost() = default;
};

TShell* ShellOf(QObject* object);

class TShell {
public:
    explicit TShell(vcl::TControl& control);
    ~TShell();
    TShell(const TShell&) = delete;
    TShell& operator=(const TShell&) = delete;

    vcl::TControl& Control() const { return *FControl; }

    // Called by the constructor of the Qt class with the parent Designer gives it; the layer
    // adopts it (a windowed control becomes the layer parent, so a bar lists its group).
    // Parts of the control that claim design-time clicks (CM_DESIGNHITTEST: a group's scroll
    // arrows) are named so that Designer passes clicks on them through.
    void Attach(QWidget* parent);

    int64_t ReadNumber(const char* name) const;
    void WriteNumber(const char* name, int64_t value);
    QString ReadText(const char* name) const;
    // Text that does not read as the property's kind (an unknown colour name) changes nothing.
    void WriteText(const char* name, const QString& text);
    // Back to the declared default.
    void Reset(const char* name);

    // A reference that names no component yet is kept and applied as soon as a component of
    // that name and class appears in the same window (a .ui file names a bar's expanded group
    // before the group is read). A pending name holds until the reference is set again or,
    // when it held a component as the name was kept, until it changes by other means.
    void ResolvePending();
    bool HasPending() const { return !FPending.empty(); }

    // A control on a Designer form keeps showing while its Visible is false (Designer's
    // convention for hidden widgets): the value is held here and saved, and a form loaded by
    // an application applies it.
    // `designed` answers whether a widget sits on a Designer form; the plugin sets it.
    static inline bool (*Designed)(QWidget* widget) = nullptr;

    // Event glue, called from the Qt class's override after the control's own handling.
    void ChangeEvent(QEvent* event);

private:
    struct TPending {
        std::string Name;
        vcl::TComponent* Held;  // what the reference held when the name was kept; compared only
    };

    const vcl::TPropInfo* Property(const char* name) const;
    vcl::TComponent* FindInWindow(const std::string& name, const vcl::TClassInfo* cls) const;
    void NameChanged(const QString& name);
    void MarkDesignHits();

    vcl::TControl* FControl;
    QMetaObject::Connection FNameConnection;
    mutable std::map<std::string, TPending> FPending;  // by published property name
    std::optional<bool> FDesignVisible;  // the Visible held for a control on a Designer form
};

// Made from the descriptions when the plugin is built (Shells.cpp in the build tree): a new
// instance of the Qt class for a class name, or nullptr for a name without one.
QWidget* CreateShell(const std::string& className, QWidget* parent);

}  // namespace ombreldesigner
