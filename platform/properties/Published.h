#pragma once
// Published properties and the class registry. Each class describes its published properties
// once, one line each (name, getter, setter, declared default, stored predicate), and the
// one form writer, the one form reader and the Qt Designer plugin work from those
// descriptions. Values go in and out through the codec of the property's kind (Codecs.h).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ombrel/platform/core/Events.h"
#include "ombrel/platform/core/Text.h"
#include "ombrel/platform/properties/Codecs.h"

namespace vcl {

class TComponent;

enum class TPropKind : uint8_t { Integer, Boolean, String, Enumeration, Set, Color, Reference, Event, Binary };

struct TClassInfo;

struct TPropInfo {
    std::string Name;  // dotted for a sub-property: "Font.Color"
    TPropKind Kind = TPropKind::Integer;
    const TEnumNames* Names = nullptr;          // Boolean, Enumeration, Set; colour names for Color
    std::shared_ptr<const TNumberCodec> Number;  // the codec of the kinds whose setter takes a number
    std::optional<TValue> Default;              // the declared default: equal values are not written
    std::function<bool(TComponent&)> Stored;    // the stored predicate; empty means always
    bool StoredWhenEmpty = false;               // a String written also when empty (a font's name)
    // A Boolean that decides where a read component goes: False keeps it out of the container
    // it is stored in (a control owned by the form but without a parent).
    bool Placement = false;
    // Simple kinds: the value in its written form, both ways. Set decodes and throws
    // EPropertyValue for a value that is not of the kind; the setter may throw too.
    std::function<TValue(TComponent&)> Get;
    std::function<void(TComponent&, const TValue&)> Set;
    // References: the referenced component (nullptr when none), its required class, the setter.
    std::function<TComponent*(TComponent&)> GetRef;
    const TClassInfo* RefClass = nullptr;
    std::function<void(TComponent&, TComponent*)> SetRef;
    // Events: the handler held, and the setter.
    std::function<TNotifyEvent(TComponent&)> GetEvent;
    std::function<void(TComponent&, const TNotifyEvent&)> SetEvent;

    // Throws EPropertyValue when a written value is not one of this property's kind; for a
    // reference or an event, the name it gives.
    void Check(const TValue& written) const;
};

struct TClassInfo {
    std::string Name;
    const TClassInfo* Parent = nullptr;
    std::function<TComponent*(TComponent* owner)> Create;  // empty for abstract classes
    std::function<bool(const TComponent&)> Is;             // the class test
    std::vector<TPropInfo> Properties;                     // declared by this class, in order
    // Each rule below that is empty here is the parent class's.
    // The components stored inside one of this class, in stored order; none by default.
    std::function<std::vector<TComponent*>(TComponent&)> Children;
    // Which classes a stored object of this class may hold; none by default.
    std::function<bool(const TClassInfo& child)> Accepts;
    // How a read child joins it; by default it only stays owned by the form.
    std::function<void(TComponent& parent, TComponent& child)> AddChild;
    // The handler an event property names, for a file read into one of this class.
    std::function<TNotifyEvent(TComponent& root, const std::string& name)> FindHandler;
    bool OutermostOnly = false;  // only ever the outermost object of a file (a form)

    bool InheritsFrom(const TClassInfo* other) const;
    // Every published property, the inherited ones first; a property declared again by a
    // derived class takes the derived declaration and place.
    std::vector<const TPropInfo*> AllProperties() const;
    const TPropInfo* FindProperty(const std::string& name) const;
    // The rules, looked up along the class chain.
    std::vector<TComponent*> StoredChildren(TComponent& self) const;
    bool AcceptsChild(const TClassInfo& child) const;
    void Join(TComponent& self, TComponent& child) const;
    TNotifyEvent Handler(TComponent& root, const std::string& name) const;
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

// The one table of names of each of the layer's enumerations (EnumTables.cpp).
const TEnumNames& BooleanNames();
const TEnumNames& ColorNames();
const TEnumNames& AlignNames();
const TEnumNames& AnchorNames();
const TEnumNames& FontStyleNames();
const TEnumNames& CursorNames();

// Helpers that describe a property of class T in one line. Getters and setters are member
// pointers (&TControl::Left, &TControl::SetLeft) or callables taking a T&.
namespace props {

template <class T>
T& As(TComponent& c) { return static_cast<T&>(c); }

using TStored = std::function<bool(TComponent&)>;

// A property whose setter takes a number, through `codec`.
template <class T, class V, class G, class S>
TPropInfo NumberProperty(std::string name, TPropKind kind, std::shared_ptr<const TNumberCodec> codec, G get, S set,
                         std::optional<int64_t> def, TStored stored) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.Number = codec;
    if (def) p.Default = codec->Encode(*def);
    p.Stored = std::move(stored);
    p.Get = [codec, get](TComponent& c) { return codec->Encode(static_cast<int64_t>(std::invoke(get, As<T>(c)))); };
    p.Set = [codec, set, n = p.Name](TComponent& c, const TValue& v) {
        std::invoke(set, As<T>(c), static_cast<V>(codec->Decode(v, n)));
    };
    return p;
}

// Whole numbers within [min, max], of the setter's type V.
template <class T, class V, class G, class S>
TPropInfo IntegerIn(std::string name, int64_t min, int64_t max, G get, S set, std::optional<int64_t> def = std::nullopt,
                    TStored stored = {}) {
    return NumberProperty<T, V>(std::move(name), TPropKind::Integer, std::make_shared<TIntegerCodec>(min, max), get,
                                set, def, std::move(stored));
}

// Whole numbers of the setter's whole type V (int by default).
template <class T, class V = int, class G, class S>
TPropInfo Integer(std::string name, G get, S set, std::optional<int64_t> def = std::nullopt, TStored stored = {}) {
    return IntegerIn<T, V>(std::move(name), std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), get, set, def,
                           std::move(stored));
}

template <class T, class G, class S>
TPropInfo Boolean(std::string name, G get, S set, std::optional<bool> def = std::nullopt, TStored stored = {}) {
    std::optional<int64_t> d;
    if (def) d = *def ? 1 : 0;
    TPropInfo p = NumberProperty<T, bool>(std::move(name), TPropKind::Boolean, std::make_shared<TBooleanCodec>(), get,
                                          set, d, std::move(stored));
    p.Names = &BooleanNames();
    return p;
}

// `open`: numbers without a name are values too (written as numbers).
template <class T, class E, class G, class S>
TPropInfo Enumeration(std::string name, const TEnumNames& names, G get, S set, std::optional<E> def = std::nullopt,
                      TStored stored = {}, bool open = false) {
    std::optional<int64_t> d;
    if (def) d = static_cast<int64_t>(*def);
    TPropInfo p = NumberProperty<T, E>(std::move(name), TPropKind::Enumeration,
                                       std::make_shared<TEnumCodec>(names, open), get, set, d, std::move(stored));
    p.Names = &names;
    return p;
}

template <class T, class G, class S>
TPropInfo Color(std::string name, G get, S set, std::optional<uint32_t> def = std::nullopt, TStored stored = {}) {
    std::optional<int64_t> d;
    if (def) d = *def;
    TPropInfo p = NumberProperty<T, uint32_t>(std::move(name), TPropKind::Color, std::make_shared<TColorCodec>(), get,
                                              set, d, std::move(stored));
    p.Names = &ColorNames();
    return p;
}

// Sets: the getter and setter exchange the set's bits.
template <class T, class G, class S>
TPropInfo Set(std::string name, const TEnumNames& names, G get, S set, std::optional<uint32_t> def = std::nullopt,
              TStored stored = {}) {
    std::optional<int64_t> d;
    if (def) d = *def;
    TPropInfo p = NumberProperty<T, uint32_t>(std::move(name), TPropKind::Set, std::make_shared<TSetCodec>(names), get,
                                              set, d, std::move(stored));
    p.Names = &names;
    return p;
}

// A property whose setter takes text or bytes, through the kind's encode and decode.
template <class T, class G, class S>
TPropInfo TextProperty(std::string name, TPropKind kind, TValue (*encode)(const std::string&),
                       std::string (*decode)(const TValue&, const std::string&), G get, S set, TStored stored) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.Stored = std::move(stored);
    p.Get = [encode, get](TComponent& c) { return encode(std::string(std::invoke(get, As<T>(c)))); };
    // A value of the kind is passed as it is written, without a copy; any other is the
    // decoder's to refuse.
    const TValue::TKind written = kind == TPropKind::Binary ? TValue::TKind::Binary : TValue::TKind::String;
    p.Set = [decode, set, written, n = p.Name](TComponent& c, const TValue& v) {
        if (v.Kind == written) std::invoke(set, As<T>(c), v.Text);
        else std::invoke(set, As<T>(c), decode(v, n));
    };
    return p;
}

template <class T, class G, class S>
TPropInfo String(std::string name, G get, S set, TStored stored = {}) {
    return TextProperty<T>(std::move(name), TPropKind::String, EncodeString, DecodeString, get, set, std::move(stored));
}

// Binary data: the getter and setter exchange the bytes.
template <class T, class G, class S>
TPropInfo Binary(std::string name, G get, S set, TStored stored = {}) {
    return TextProperty<T>(std::move(name), TPropKind::Binary, EncodeBinary, DecodeBinary, get, set, std::move(stored));
}

template <class T, class R, class G, class S>
TPropInfo Reference(std::string name, TComponentClass refClass, G get, S set) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Reference;
    p.RefClass = refClass;
    p.GetRef = [get](TComponent& c) -> TComponent* { return std::invoke(get, As<T>(c)); };
    p.SetRef = [set](TComponent& c, TComponent* target) { std::invoke(set, As<T>(c), static_cast<R*>(target)); };
    return p;
}

template <class T, class G, class S>
TPropInfo Event(std::string name, G get, S set, TStored stored = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TPropKind::Event;
    p.Stored = std::move(stored);
    p.GetEvent = [get](TComponent& c) { return TNotifyEvent(std::invoke(get, As<T>(c))); };
    p.SetEvent = [set](TComponent& c, const TNotifyEvent& e) { std::invoke(set, As<T>(c), e); };
    return p;
}

// An event held in a public member (x.OnClick).
template <class T>
TPropInfo Event(std::string name, TNotifyEvent T::*member, TStored stored = {}) {
    return Event<T>(
        std::move(name), [member](T& x) { return x.*member; }, [member](T& x, const TNotifyEvent& e) { x.*member = e; },
        std::move(stored));
}

// The font as sub-properties (T has Font()), stored only while `stored` says so. Its name is
// written also when empty, so that an empty name does not come back as the default font's.
template <class T>
void AddFontProperties(TClassInfo& c, TStored stored) {
    c.Properties.push_back(Color<T>(
        "Font.Color", [](T& x) { return x.Font()->Color(); }, [](T& x, uint32_t v) { x.Font()->SetColor(v); },
        std::nullopt, stored));
    c.Properties.push_back(String<T>(
        "Font.Name", [](T& x) { return x.Font()->Name(); }, [](T& x, const std::string& v) { x.Font()->SetName(v); },
        stored));
    c.Properties.back().StoredWhenEmpty = true;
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
