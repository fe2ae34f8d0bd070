#include "ombrel/platform/properties/Published.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Text.h"
#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/widgets/Control.h"

namespace vcl {

namespace {

std::map<std::string, TComponentClass>& Registry() {
    static std::map<std::string, TComponentClass> registry;
    return registry;
}

}  // namespace

bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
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
            const std::string key = LowerCase(p.Name);
            all.erase(std::remove_if(all.begin(), all.end(), [&](const TPropInfo* q) { return LowerCase(q->Name) == key; }),
                      all.end());
            all.push_back(&p);
        }
    }
    return all;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& name) const {
    const std::string key = LowerCase(name);
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Properties)
            if (LowerCase(p.Name) == key) return &p;
    return nullptr;
}

void RegisterClass(TComponentClass cls) {
    if (cls) Registry()[LowerCase(cls->Name)] = cls;
}

void UnRegisterClass(TComponentClass cls) {
    if (!cls) return;
    auto it = Registry().find(LowerCase(cls->Name));
    if (it != Registry().end() && it->second == cls) Registry().erase(it);
}

TComponentClass FindClass(const std::string& name) {
    const std::string key = LowerCase(name);
    if (auto it = Registry().find(key); it != Registry().end()) return it->second;
    for (TComponentClass builtIn : {FormClass(), ImageListClass(), PopupMenuClass(), MenuItemClass()})
        if (LowerCase(builtIn->Name) == key) return builtIn;
    return nullptr;
}

TComponentClass ClassOf(const TComponent& component) { return component.ClassType(); }

// ---- enumeration names ---------------------------------------------------------------------

const TEnumNames& BooleanNames() {
    static const TEnumNames names = {{"False", 0}, {"True", 1}};
    return names;
}

const TEnumNames& AlignNames() {
    static const TEnumNames names = {{"alNone", int(alNone)}, {"alTop", int(alTop)},     {"alBottom", int(alBottom)},
                                     {"alLeft", int(alLeft)}, {"alRight", int(alRight)}, {"alClient", int(alClient)}};
    return names;
}

const TEnumNames& AnchorNames() {
    static const TEnumNames names = {
        {"akLeft", int(akLeft)}, {"akTop", int(akTop)}, {"akRight", int(akRight)}, {"akBottom", int(akBottom)}};
    return names;
}

const TEnumNames& FontStyleNames() {
    static const TEnumNames names = {{"fsBold", int(fsBold)},
                                     {"fsItalic", int(fsItalic)},
                                     {"fsUnderline", int(fsUnderline)},
                                     {"fsStrikeOut", int(fsStrikeOut)}};
    return names;
}

const TEnumNames& CursorNames() {
    static const TEnumNames names = {{"crDefault", crDefault}, {"crNone", crNone},         {"crArrow", crArrow},
                                     {"crCross", crCross},     {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW},
                                     {"crSizeNS", crSizeNS},   {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
                                     {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crNo", crNo},
                                     {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}};
    return names;
}

const TEnumNames& ColorNames() {
    static const TEnumNames names = [] {
        TEnumNames n = {{"clBlack", int(clBlack)},   {"clMaroon", int(clMaroon)}, {"clGreen", int(clGreen)},
                        {"clOlive", int(clOlive)},   {"clNavy", int(clNavy)},     {"clPurple", int(clPurple)},
                        {"clTeal", int(clTeal)},     {"clGray", int(clGray)},     {"clSilver", int(clSilver)},
                        {"clRed", int(clRed)},       {"clLime", int(clLime)},     {"clYellow", int(clYellow)},
                        {"clBlue", int(clBlue)},     {"clFuchsia", int(clFuchsia)}, {"clAqua", int(clAqua)},
                        {"clWhite", int(clWhite)}};
        const char* system[] = {"clScrollBar",     "clBackground",     "clActiveCaption",    "clInactiveCaption",
                                "clMenu",          "clWindow",         "clWindowFrame",      "clMenuText",
                                "clWindowText",    "clCaptionText",    "clActiveBorder",     "clInactiveBorder",
                                "clAppWorkSpace",  "clHighlight",      "clHighlightText",    "clBtnFace",
                                "clBtnShadow",     "clGrayText",       "clBtnText",          "clInactiveCaptionText",
                                "clBtnHighlight",  "cl3DDkShadow",     "cl3DLight",          "clInfoText",
                                "clInfoBk"};
        for (unsigned i = 0; i < sizeof system / sizeof *system; ++i)
            n.emplace_back(system[i], static_cast<int>(clSystemColor | i));
        return n;
    }();
    return names;
}

namespace props {

TValue ColorValue(uint32_t color) {
    for (const auto& [name, value] : ColorNames())
        if (static_cast<uint32_t>(value) == color) return TValue::Identifier(name);
    return TValue::Integer(color);
}

}  // namespace props

// ---- the layer's own classes ---------------------------------------------------------------

using namespace props;

TComponentClass ComponentClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TComponent>("TComponent", nullptr, false);
        c.Properties.push_back(Integer<TComponent>(
            "Tag", [](TComponent& x) { return x.Tag(); }, [](TComponent& x, int v) { x.SetTag(v); }, 0));
        return c;
    }();
    return &info;
}

const TClassInfo* TComponent::ClassType() const { return ComponentClass(); }

}  // namespace vcl
