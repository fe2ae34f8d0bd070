#include "ombrel/platform/properties/QtProperties.h"

#include <QtDebug>
#include <cctype>
#include <cstdio>
#include <exception>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Text.h"
#include "ombrel/platform/properties/Published.h"

namespace vcl::qtprops {

namespace {

const TPropInfo* Find(const TComponent& component, const char* published) {
    const TClassInfo* cls = component.ClassType();
    const TPropInfo* p = cls ? cls->FindProperty(published) : nullptr;
    if (!p) qWarning("Ombrel: %s publishes no %s", component.ClassName(), published);
    return p;
}

const int* ValueOfName(const TPropInfo& p, const std::string& name) {
    if (!p.Names) return nullptr;
    for (const auto& [n, v] : *p.Names)
        if (SameText(n, name)) return &v;
    return nullptr;
}

// A value as a form file writes it, as the number its setter takes.
int64_t NumberOf(const TPropInfo& p, const TValue& written) {
    if (written.Kind == TValue::TKind::Identifier) {
        const int* v = ValueOfName(p, written.Text);
        return v ? *v : 0;
    }
    return written.Int;
}

// A colour name, "$" and hex digits, "0x" and hex digits, or decimal digits; 32 bits at most.
bool ParseColor(const TPropInfo& p, const std::string& text, uint32_t& color) {
    if (const int* v = ValueOfName(p, text)) {
        color = static_cast<uint32_t>(*v);
        return true;
    }
    std::string digits = text;
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        digits.erase(0, 1);
        base = 16;
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.erase(0, 2);
        base = 16;
    }
    if (digits.empty() || digits.size() > 10) return false;
    uint64_t value = 0;
    for (char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        int digit;
        if (std::isdigit(u)) digit = c - '0';
        else if (base == 16 && std::isxdigit(u)) digit = std::tolower(u) - 'a' + 10;
        else return false;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (value > 0xFFFFFFFFu) return false;
    color = static_cast<uint32_t>(value);
    return true;
}

template <class F>
bool Guarded(const TComponent& component, const char* published, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        qWarning("Ombrel: cannot set %s of %s: %s", published, component.Name().c_str(), e.what());
        return false;
    }
}

}  // namespace

int64_t Number(const TComponent& component, const char* published) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Get) return 0;
    return NumberOf(*p, p->Get(const_cast<TComponent&>(component)));
}

void SetNumber(TComponent& component, const char* published, int64_t value) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Set) return;
    Guarded(component, published, [&] { p->Set(component, TValue::Integer(value)); });
}

QString Text(const TComponent& component, const char* published) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Get) return {};
    const TValue v = p->Get(const_cast<TComponent&>(component));
    if (v.Kind == TValue::TKind::Integer) {
        char text[16];
        std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(static_cast<uint32_t>(v.Int)));
        return QString::fromLatin1(text);
    }
    return QString::fromStdString(v.Text);
}

bool SetText(TComponent& component, const char* published, const QString& qtext) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Set) return false;
    const std::string text = qtext.toStdString();
    if (p->Kind == TPropKind::Color) {
        uint32_t color = 0;
        if (!ParseColor(*p, text, color)) {
            qWarning("Ombrel: %s is no colour for %s", text.c_str(), published);
            return false;
        }
        return Guarded(component, published, [&] { p->Set(component, TValue::Integer(color)); });
    }
    return Guarded(component, published, [&] { p->Set(component, TValue::String(text)); });
}

void Reset(TComponent& component, const char* published) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Default || !p->Set) return;
    TValue v = *p->Default;
    if (p->Kind != TPropKind::String) v = TValue::Integer(NumberOf(*p, v));
    Guarded(component, published, [&] { p->Set(component, v); });
}

}  // namespace vcl::qtprops
