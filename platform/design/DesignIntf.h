#pragma once
// The design-time side of the layer: component editors, the counted form-designer interface,
// and the registry that a package's Register fills (palette pages, classes without palette
// icons, component editors).

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ombrel/platform/properties/Published.h"

namespace vcl {

class TComponent;

// A counted interface: whoever holds a reference has called AddRef and will call Release.
class IInterface {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~IInterface() = default;
};

// Holds one counted reference and releases it when it goes, also when an exception passes.
template <class I>
class TInterfacePtr {
public:
    TInterfacePtr() = default;
    explicit TInterfacePtr(I* target) : FTarget(target) {
        if (FTarget) FTarget->AddRef();
    }
    TInterfacePtr(const TInterfacePtr& other) : TInterfacePtr(other.FTarget) {}
    TInterfacePtr(TInterfacePtr&& other) noexcept : FTarget(std::exchange(other.FTarget, nullptr)) {}
    TInterfacePtr& operator=(TInterfacePtr other) {
        std::swap(FTarget, other.FTarget);
        return *this;
    }
    ~TInterfacePtr() {
        if (FTarget) FTarget->Release();
    }
    I* operator->() const { return FTarget; }
    I* Get() const { return FTarget; }
    explicit operator bool() const { return FTarget != nullptr; }

private:
    I* FTarget = nullptr;
};

// A bound given to IFormDesigner::CreateComponent as KeepBound stays as the class made it.
inline constexpr int KeepBound = -1;

// The form designer as component editors see it.
class IFormDesigner : public IInterface {
public:
    // Creates a component of the class, owned by the designed form and named by the designer,
    // as a child of `parent` (or the nearest container above it that takes controls); KeepBound
    // for any bound keeps what the class's constructor gave (DesignedPlacement.h).
    virtual TComponent* CreateComponent(TComponentClass cls, TComponent* parent, int left, int top, int width,
                                        int height) = 0;
    // The designed form.
    virtual TComponent* GetRoot() = 0;
    // Tells the designer that the form changed (so it can mark it for saving).
    virtual void Modified() = 0;

protected:
    ~IFormDesigner() = default;
};

// Offers a selected component's context-menu commands (verbs) in the designer.
class TComponentEditor {
public:
    TComponentEditor(TComponent* component, IFormDesigner* designer);
    virtual ~TComponentEditor();

    TComponent* Component() const { return FComponent; }
    // A counted reference to the designer; it is released when the returned holder goes.
    TInterfacePtr<IFormDesigner> GetDesigner() const { return TInterfacePtr<IFormDesigner>(FDesigner); }

    // The default action (a double click): the first verb, when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(int index);
    // The text of a verb; an index without a verb gives no text (an empty string).
    virtual std::string GetVerb(int index);
    virtual int GetVerbCount();
    // Copies the component to the clipboard: nothing by default.
    virtual void Copy();

private:
    TComponent* FComponent;
    IFormDesigner* FDesigner;
};

struct TComponentEditorClass {
    std::string Name;
    std::unique_ptr<TComponentEditor> (*Create)(TComponent* component, IFormDesigner* designer);
};

template <class E>
TComponentEditorClass EditorClass(std::string name) {
    return {std::move(name), [](TComponent* c, IFormDesigner* d) -> std::unique_ptr<TComponentEditor> {
                return std::make_unique<E>(c, d);
            }};
}

// What Register calls were made, in order, and what they registered.
struct TDesignRegistry {
    struct TPage {
        std::string Name;
        std::vector<TComponentClass> Classes;
    };
    struct TEditor {
        TComponentClass Class;
        const TComponentEditorClass* Editor;
    };
    std::vector<TPage> Pages;
    std::vector<TComponentClass> NoIcon;
    std::vector<TEditor> Editors;
    std::vector<std::string> Calls;  // "RegisterComponents", ..., one entry per call

    void Clear() { *this = {}; }
};
TDesignRegistry& DesignRegistry();

void RegisterComponents(const std::string& page, std::initializer_list<TComponentClass> classes);
void RegisterNoIcon(std::initializer_list<TComponentClass> classes);
// Registers classes that form files may name (RegisterClass of Published.h, for each), logged
// like the calls above so that a package's whole Register reads back in order.
void RegisterClasses(std::initializer_list<TComponentClass> classes);
void RegisterComponentEditor(TComponentClass cls, const TComponentEditorClass* editor);

// The editor registered for the component's class or its nearest described ancestor; the
// default TComponentEditor (no verbs) when none is.
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* component, IFormDesigner* designer);

}  // namespace vcl
