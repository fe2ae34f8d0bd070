#pragma once
// Published properties and the class registry. Each class describes its published properties
// once — name, kind, declared default, stored predicate, reader and setter — and the one form
// writer and the one form reader work from those descriptions.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ombrel/platform/core/Events.h"

namespace vcl {

class TComponent;

// A value as a form file holds it.
struct TValue {
    enum class TKind : uint8_t { Integer, String, Identifier, Set, Binary };
    TKind Kind = TKind::Integer;
    int64_t Int = 0;
    std::string Text;                // String, Identifier, and the bytes of Binary
    std::vector<std::string> Items;  // Set

    static TValue Integer(int64_t value) { return {TKind::Integer, value, {}, {}}; }
    static TValue String(std::string text) { return {TKind::String, 0, std::move(text), {}}; }
    static TValue Identifier(std::string name) { return {TKind::Identifier, 0, std::move(name), {}}; }
    static TValue Set(std::vector<std::string> items) { return {TKind::Set, 0, {}, std::move(items)}; }
    static TValue Binary(std::string bytes) { return {TKind::Binary, 0, std::move(bytes), {}}; }
    friend bool operator==(const TValue&, const TValue&) = default;
};

enum class TPropKind : uint8_t { Integer, Boolean, String, Enumeration, Set, Color, Reference, Event, Binary };

// Names of an enumeration's values (also the elements of a set type), by value.
using TEnumNames = std::vector<std::pair<std::string, int>>;

struct TClassInfo;

struct TPropInfo {
    std::string Name;  // dotted for a sub-property: "Font.Color"
    TPropKind Kind = TPropKind::Integer;
    const TEnumNames* Names = nullptr;      // Enumeration, Set; colour names for Color
    std::optional<TValue> Default;          // the declared default: equal values are not written
    std::function<bool(TComponent&)> Stored;  // the stored predicate; empty means always
    // Simple kinds: the value in its written form, and the setter taking a checked value.
    std::function<TValue(TComponent&)> Get;
    std::function<void(TComponent&, const TValue&)> Set;
    // References: the referenced component (nullptr when none), its required class, the setter.
    std::function<TComponent*(TComponent&)> GetRef;
    const TClassInfo* RefClass = nullptr;
    std::function<void(TComponent&, TComponent*)> SetRef;
    // Events: the handler held, and the setter.
    std::function<TNotifyEvent(TComponent&)> GetEvent;
    std::function<void(TComponent&, const TNotifyEvent&)> SetEvent;
};

struct TClassInfo {
    std::string Name;
    const TClassInfo* Parent = nullptr;
    std::function<TComponent*(TComponent* owner)> Create;  // empty for abstract classes
    std::function<bool(const TComponent&)> Is;             // the class test
    std::vector<TPropInfo> Properties;                     // declared by this class, in order
    // The components stored inside this one, in stored order, and how a read child joins it;
    // empty means the parent's rule (for controls: the child controls, joined by SetParent).
    std::function<std::vector<TComponent*>(TComponent&)> Children;
    std::function<void(TComponent& parent, TComponent& child)> AddChild;

    bool InheritsFrom(const TClassInfo* other) const;
    // Every published property, the inherited ones first; a property declared again by a
    // derived class takes the derived declaration and place.
    std::vector<const TPropInfo*> AllProperties() const;
    const TPropInfo* FindProperty(const std::string& name) const;
};

using TComponentClass = const TClassInfo*;

// The class registry: classes that form files may name.
void RegisterClass(TComponentClass cls);
void UnRegisterClass(TComponentClass cls);
// A registered class or one of the layer's own (TForm, TImageList, TPopupMenu, TMenuItem);
// names compare without regard to ASCII case. nullptr when unknown.
TComponentClass FindClass(const std::string& name);
// The description of a component's most derived described class (by ClassName).
TComponentClass ClassOf(const TComponent& component);

// The layer's own classes.
TComponentClass ComponentClass();
TComponentClass ControlClass();
TComponentClass FormClass();
TComponentClass ImageListClass();
TComponentClass PopupMenuClass();
TComponentClass MenuItemClass();

// Names of the layer's enumerations, for descriptions of other classes.
const TEnumNames& BooleanNames();
const TEnumNames& ColorNames();
const TEnumNames& AlignNames();
const TEnumNames& AnchorNames();
const TEnumNames& FontStyleNames();
const TEnumNames& CursorNames();

// Helpers that describe a property of class T with typed accessors.
namespace props {

template <class T>
T& As(TComponent& c) { return static_cast<T&>(c); }

template <class T, class G, class S>
TPropInfo Integer(std::string name, G get, S set, std::optional<int64_t> def = std::nullopt,
                  std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Integer;
    if (def) p.Default = TValue::Integer(*def);
    p.Stored = std::move(stored);
    p.Get = [get](TComponent& c) { return TValue::Integer(get(As<T>(c))); };
    p.Set = [set](TComponent& c, const TValue& v) { set(As<T>(c), static_cast<int>(v.Int)); };
    return p;
}

template <class T, class G, class S>
TPropInfo Boolean(std::string name, G get, S set, std::optional<bool> def = std::nullopt,
                  std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Boolean;
    p.Names = &BooleanNames();
    if (def) p.Default = TValue::Identifier(*def ? "True" : "False");
    p.Stored = std::move(stored);
    p.Get = [get](TComponent& c) { return TValue::Identifier(get(As<T>(c)) ? "True" : "False"); };
    p.Set = [set](TComponent& c, const TValue& v) { set(As<T>(c), v.Int != 0); };
    return p;
}

template <class T, class G, class S>
TPropInfo String(std::string name, G get, S set, std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::String;
    p.Stored = std::move(stored);
    p.Get = [get](TComponent& c) { return TValue::String(std::string(get(As<T>(c)))); };
    p.Set = [set](TComponent& c, const TValue& v) { set(As<T>(c), v.Text); };
    return p;
}

// Enumerations and colours: the setter receives the numeric value (in Int).
template <class T, class E, class G, class S>
TPropInfo Enumeration(std::string name, const TEnumNames& names, G get, S set,
                      std::optional<E> def = std::nullopt, std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Enumeration;
    p.Names = &names;
    // A value without a name is written as its number.
    auto valueOf = [&names](int value) {
        for (const auto& [n, v] : names)
            if (v == value) return TValue::Identifier(n);
        return TValue::Integer(value);
    };
    if (def) p.Default = valueOf(static_cast<int>(*def));
    p.Stored = std::move(stored);
    p.Get = [get, valueOf](TComponent& c) { return valueOf(static_cast<int>(get(As<T>(c)))); };
    p.Set = [set](TComponent& c, const TValue& v) { set(As<T>(c), static_cast<E>(v.Int)); };
    return p;
}

TValue ColorValue(uint32_t color);

template <class T, class G, class S>
TPropInfo Color(std::string name, G get, S set, std::optional<uint32_t> def = std::nullopt,
                std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Color;
    p.Names = &ColorNames();
    if (def) p.Default = ColorValue(*def);
    p.Stored = std::move(stored);
    p.Get = [get](TComponent& c) { return ColorValue(get(As<T>(c))); };
    p.Set = [set](TComponent& c, const TValue& v) { set(As<T>(c), static_cast<uint32_t>(v.Int)); };
    return p;
}

// Sets: the getter and setter exchange the set's bits.
template <class T, class G, class S>
TPropInfo Set(std::string name, const TEnumNames& names, G get, S set, std::optional<uint32_t> def = std::nullopt,
              std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Set;
    p.Names = &names;
    auto items = [&names](uint32_t bits) {
        std::vector<std::string> out;
        for (const auto& [n, v] : names)
            if (bits & (uint32_t{1} << v)) out.push_back(n);
        return out;
    };
    if (def) p.Default = TValue::Set(items(*def));
    p.Stored = std::move(stored);
    p.Get = [get, items](TComponent& c) { return TValue::Set(items(get(As<T>(c)))); };
    p.Set = [set](TComponent& c, const TValue& v) { set(As<T>(c), static_cast<uint32_t>(v.Int)); };
    return p;
}

template <class T, class R, class G, class S>
TPropInfo Reference(std::string name, TComponentClass refClass, G get, S set) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Reference;
    p.RefClass = refClass;
    p.GetRef = [get](TComponent& c) -> TComponent* { return get(As<T>(c)); };
    p.SetRef = [set](TComponent& c, TComponent* target) { set(As<T>(c), static_cast<R*>(target)); };
    return p;
}

template <class T, class G, class S>
TPropInfo Event(std::string name, G get, S set, std::function<bool(TComponent&)> stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Event;
    p.Stored = std::move(stored);
    p.GetEvent = [get](TComponent& c) { return get(As<T>(c)); };
    p.SetEvent = [set](TComponent& c, const TNotifyEvent& e) { set(As<T>(c), e); };
    return p;
}

// The font as sub-properties (T has Font()), stored only while `stored` says so.
template <class T>
void AddFontProperties(TClassInfo& c, std::function<bool(TComponent&)> stored) {
    c.Properties.push_back(Color<T>(
        "Font.Color", [](T& x) { return x.Font()->Color(); }, [](T& x, uint32_t v) { x.Font()->SetColor(v); },
        std::nullopt, stored));
    c.Properties.push_back(String<T>(
        "Font.Name", [](T& x) { return x.Font()->Name(); }, [](T& x, const std::string& v) { x.Font()->SetName(v); },
        stored));
    c.Properties.push_back(Integer<T>(
        "Font.Size", [](T& x) { return x.Font()->Size(); }, [](T& x, int v) { x.Font()->SetSize(v); }, std::nullopt,
        stored));
    c.Properties.push_back(Set<T>(
        "Font.Style", FontStyleNames(), [](T& x) { return x.Font()->Style().Bits(); },
        [](T& x, uint32_t v) { x.Font()->SetStyle(decltype(x.Font()->Style())::FromBits(v)); }, std::nullopt, stored));
}

template <class T>
bool IsA(const TComponent* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// A new class description for T with the usual constructor and class test.
template <class T>
TClassInfo Describe(std::string name, TComponentClass parent, bool creatable = true) {
    TClassInfo info;
    info.Name = std::move(name);
    info.Parent = parent;
    if (creatable) info.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    info.Is = [](const TComponent& c) { return IsA<T>(std::addressof(c)); };
    return info;
}

}  // namespace props
}  // namespace vcl
