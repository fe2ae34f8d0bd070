/*
 * Walks class descriptions from a class towards its root through Parent to answer which properties
 * a component publishes and which child and handler rules apply to it. A separate map finds
 * descriptions by lower-cased name, with the layer's own classes as a fallback. Both parts work on
 * plain pointers to descriptions, so a description has to stay in place for as long as a chain or
 * the map refers to it.
 */
#include "ombrel/platform/properties/Published.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Text.h"

namespace vcl {

namespace {

std::map<std::string, TComponentClass>& Registry() {
    // Built on the first call, so a class registered during another file's static initialization
    // already finds a constructed map.
    static std::map<std::string, TComponentClass> registry;
    return registry;
}

}  // namespace

bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
    // Compares addresses, not names, and starts at this class itself, so a class inherits from
    // itself; a null `other` gives false.
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == other) return true;
    return false;
}

std::vector<const TPropInfo*> TClassInfo::AllProperties() const {
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = this; c; c = c->Parent) chain.push_back(c);
    std::vector<const TPropInfo*> all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const TPropInfo& p : (*it)->Properties) {
            // Going from the root down, a redeclared name drops its inherited entry before the new
            // one is appended: a parent with A, B, C and a child redeclaring B give A, C, B.
            all.erase(std::remove_if(all.begin(), all.end(), [&](const TPropInfo* q) { return SameAscii(q->Name, p.Name); }),
                      all.end());
            all.push_back(&p);
        }
    }
    return all;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Properties)
            if (SameAscii(p.Name, name)) return &p;
    return nullptr;
}

void RegisterClass(TComponentClass cls) {
    // A later class whose name differs at most in case replaces the earlier one.
    if (cls) Registry()[LowerCase(cls->Name)] = cls;
}

void UnRegisterClass(TComponentClass cls) {
    if (!cls) return;
    auto it = Registry().find(LowerCase(cls->Name));
    // The entry goes only while it still holds this very class, so unregistering a class that was
    // replaced leaves its replacement registered.
    if (it != Registry().end() && it->second == cls) Registry().erase(it);
}

TComponentClass FindClass(const std::string& name) {
    const std::string key = LowerCase(name);
    // Registered classes come first, so one registered under a built-in name hides the built-in.
    if (auto it = Registry().find(key); it != Registry().end()) return it->second;
    for (TComponentClass builtIn : {FormClass(), ImageListClass(), PopupMenuClass(), MenuItemClass()})
        if (LowerCase(builtIn->Name) == key) return builtIn;
    return nullptr;
}

TComponentClass ClassOf(const TComponent& component) { return component.ClassType(); }

// ---- checks and rules along the class chain ------------------------------------------------

void TPropInfo::Check(const TValue& written) const {
    // The text kinds only check the value's kind; their decoders, which throw the message,
    // run only for a value of the wrong kind, so that a checked value is not copied.
    switch (Kind) {
        case TPropKind::String:
            if (written.Kind != TValue::TKind::String) DecodeString(written, Name);
            return;
        case TPropKind::Binary:
            if (written.Kind != TValue::TKind::Binary) DecodeBinary(written, Name);
            return;
        case TPropKind::Reference:
            if (written.Kind != TValue::TKind::Identifier) DecodeReference(written, Name);
            return;
        case TPropKind::Event:
            if (written.Kind != TValue::TKind::Identifier) DecodeEvent(written, Name);
            return;
        default:
            if (!Number) throw EPropertyValue(Name + " has no codec");
            // The decoded number is dropped; only the exception for an unacceptable value matters
            // here.
            Number->Decode(written, Name);
    }
}

// The nearest class with a rule decides alone: its result is returned even when empty, and rules
// further up are not merged in. The three lookups below work the same way.
std::vector<TComponent*> TClassInfo::StoredChildren(TComponent& self) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->Children) return c->Children(self);
    return {};
}

bool TClassInfo::AcceptsChild(const TClassInfo& child) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->Accepts) return c->Accepts(child);
    return false;
}

void TClassInfo::Join(TComponent& self, TComponent& child) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->AddChild) return c->AddChild(self, child);
}

TNotifyEvent TClassInfo::Handler(TComponent& root, const std::string& name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->FindHandler) return c->FindHandler(root, name);
    return {};
}

// ---- the layer's own classes ---------------------------------------------------------------

using namespace props;

TComponentClass ComponentClass() {
    // One static object per process, so the address returned can serve as the class's identity in
    // InheritsFrom.
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TComponent>("TComponent", nullptr, false);
        // 64-bit values are written and read back; the lowest one has no decimal form the
        // parser takes (its magnitude is beyond the largest number), so it is not written.
        constexpr int64_t widest = std::numeric_limits<intptr_t>::max();
        c.Properties.push_back(
            IntegerIn<TComponent, intptr_t>("Tag", -widest, widest, &TComponent::Tag, &TComponent::SetTag, 0));
        return c;
    }();
    return &info;
}

const TClassInfo* TComponent::ClassType() const { return ComponentClass(); }

}  // namespace vcl
