/*
 * Lets Qt code read, write and reset a component's published properties by name. Each call looks
 * the property up in the class description, converts between Qt's form and the written value, and
 * goes through the property's own Get or Set. Failed lookups and refused writes end as warnings,
 * with a neutral result or no change of course for the caller.
 */
#include "ombrel/platform/properties/QtProperties.h"

#include <QtDebug>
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

// Turns a std::exception from the codec or the setter into a warning and false, so that it does
// not travel on into the Qt code that asked for the write.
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
    // Reference and event properties carry GetRef or GetEvent instead of Get, so they read as 0
    // here.
    if (!p || !p->Get || !p->Number) return 0;
    return p->Number->Decode(p->Get(const_cast<TComponent&>(component)), p->Name);
}

void SetNumber(TComponent& component, const char* published, int64_t value) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Set || !p->Number) return;
    // Encoding happens inside the guarded call, so an exception from it is caught too; Set then
    // decodes the value again, which applies the codec's checks before the setter runs.
    Guarded(component, published, [&] { p->Set(component, p->Number->Encode(value)); });
}

QString TextOf(const TPropInfo& p, const TValue& written) {
    if (p.Kind == TPropKind::Color && p.Number)
        return QString::fromStdString(TColorCodec::Text(static_cast<uint32_t>(p.Number->Decode(written, p.Name))));
    return QString::fromStdString(DecodeString(written, p.Name));
}

std::optional<TValue> WrittenOf(const TPropInfo& p, const std::string& text) {
    // Text for any other kind becomes a string value without a look at the kind; a property that
    // takes no string refuses it later, in Set.
    if (p.Kind != TPropKind::Color) return EncodeString(text);
    const std::optional<uint32_t> color = TColorCodec::FromText(text);
    if (!color || !p.Number) return std::nullopt;
    return p.Number->Encode(*color);
}

QString Text(const TComponent& component, const char* published) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Get) return {};
    return TextOf(*p, p->Get(const_cast<TComponent&>(component)));
}

bool SetText(TComponent& component, const char* published, const QString& qtext) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Set) return false;
    const std::string text = qtext.toStdString();
    const std::optional<TValue> written = WrittenOf(*p, text);
    // Only a colour can end up here, since other text is always encoded.
    if (!written) {
        qWarning("Ombrel: %s is no colour for %s", text.c_str(), published);
        return false;
    }
    return Guarded(component, published, [&] { p->Set(component, *written); });
}

void Reset(TComponent& component, const char* published) {
    const TPropInfo* p = Find(component, published);
    if (!p || !p->Default || !p->Set) return;
    // The default takes the normal setter, so its side effects happen as in any other write.
    Guarded(component, published, [&] { p->Set(component, *p->Default); });
}

}  // namespace vcl::qtprops
