#include "ombrel/design/qtdesigner/Shell.h"

#include <QEvent>
#include <QPointer>
#include <QtDebug>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <vector>

#include "ombrel/platform/core/Text.h"

namespace ombreldesigner {

using namespace vcl;

namespace {

const int* ValueOfName(const TPropInfo& p, const std::string& name) {
    if (!p.Names) return nullptr;
    for (const auto& [n, v] : *p.Names)
        if (SameText(n, name)) return &v;
    return nullptr;
}

// A value as a form file writes it, turned into what the property's setter takes.
int64_t NumberOf(const TPropInfo& p, const TValue& written) {
    switch (written.Kind) {
        case TValue::TKind::Identifier:
            if (const int* v = ValueOfName(p, written.Text)) return *v;
            return 0;
        case TValue::TKind::Set: {
            int64_t bits = 0;
            for (const std::string& item : written.Items)
                if (const int* v = ValueOfName(p, item)) bits |= int64_t{1} << *v;
            return bits;
        }
        default: return written.Int;
    }
}

bool ParseColor(const TPropInfo& p, const std::string& text, int64_t& color) {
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
    color = static_cast<int64_t>(value);
    return true;
}

// A kept name is dropped once the reference changes by other means (a verb expands another
// group). While the reference held nothing, the changes are those of a form being read (the
// first group that joins a bar becomes its expanded group), and the name waits.
template <class TPending>
bool Stale(const TPending& pending, TComponent* held) {
    return pending.Held && held != pending.Held;
}

void Warn(const char* what, const char* name, const std::exception& e) {
    qWarning("Ombrel designer plugin: %s %s: %s", what, name, e.what());
}

}  // namespace

bool IsQtProperty(const TPropInfo& p) {
    for (const char* own : {"Name", "Left", "Top", "Width", "Height"})
        if (SameText(p.Name, own)) return false;
    switch (p.Kind) {
        case TPropKind::Event:
        case TPropKind::Binary: return false;
        case TPropKind::Reference: return p.RefClass && p.RefClass->InheritsFrom(ControlClass()) && p.GetRef && p.SetRef;
        default: return static_cast<bool>(p.Get) && static_cast<bool>(p.Set);
    }
}

std::string QtPropertyName(const std::string& published) {
    std::string name = published;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

const TPropInfo* PublishedProperty(const TComponent& component, const QString& qtName) {
    const TClassInfo* cls = component.ClassType();
    if (!cls) return nullptr;
    const std::string wanted = qtName.toStdString();
    for (const TPropInfo* p : cls->AllProperties())
        if (IsQtProperty(*p) && QtPropertyName(p->Name) == wanted) return p;
    return nullptr;
}

bool HeldAsText(TPropKind kind) {
    return kind == TPropKind::String || kind == TPropKind::Color || kind == TPropKind::Reference;
}

TShell* ShellOf(QObject* object) {
    auto* host = dynamic_cast<IShellHost*>(object);
    return host ? &host->Shell() : nullptr;
}

// ---- TShell ----------------------------------------------------------------------------

TShell::TShell(TControl& control) : FControl(&control) {
    FNameConnection = QObject::connect(&control, &QObject::objectNameChanged, &control,
                                       [this](const QString& name) { NameChanged(name); });
}

TShell::~TShell() { QObject::disconnect(FNameConnection); }

void TShell::Attach(QWidget* parent) {
    if (parent) FControl->QWidget::setParent(parent);
}

const TPropInfo* TShell::Property(const char* name) const {
    const TClassInfo* cls = FControl->ClassType();
    return cls ? cls->FindProperty(name) : nullptr;
}

int64_t TShell::ReadNumber(const char* name) const {
    const TPropInfo* p = Property(name);
    if (!p || !p->Get) return 0;
    return NumberOf(*p, p->Get(*FControl));
}

void TShell::WriteNumber(const char* name, int64_t value) {
    const TPropInfo* p = Property(name);
    if (!p || !p->Set) return;
    try {
        p->Set(*FControl, TValue::Integer(value));
    } catch (const std::exception& e) {
        Warn("cannot set", name, e);
    }
}

QString TShell::ReadText(const char* name) const {
    const TPropInfo* p = Property(name);
    if (!p) return {};
    if (p->Kind == TPropKind::Reference) {
        TComponent* held = p->GetRef ? p->GetRef(*FControl) : nullptr;
        if (auto it = FPending.find(p->Name); it != FPending.end()) {
            if (!Stale(it->second, held)) return QString::fromStdString(it->second.Name);
            FPending.erase(it);
        }
        return held ? QString::fromStdString(held->Name()) : QString();
    }
    if (!p->Get) return {};
    const TValue v = p->Get(*FControl);
    if (p->Kind == TPropKind::Color && v.Kind == TValue::TKind::Integer) {
        char text[16];
        std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(static_cast<uint32_t>(v.Int)));
        return QString::fromLatin1(text);
    }
    return QString::fromStdString(v.Text);
}

void TShell::WriteText(const char* name, const QString& qtext) {
    const TPropInfo* p = Property(name);
    if (!p) return;
    const std::string text = qtext.toStdString();
    try {
        switch (p->Kind) {
            case TPropKind::Reference: {
                FPending.erase(p->Name);
                if (!p->SetRef) return;
                if (text.empty()) {
                    p->SetRef(*FControl, nullptr);
                    return;
                }
                if (TComponent* target = FindInWindow(text, p->RefClass)) {
                    p->SetRef(*FControl, target);
                    return;
                }
                FPending[p->Name] = {text, p->GetRef ? p->GetRef(*FControl) : nullptr};
                return;
            }
            case TPropKind::Color: {
                int64_t color;
                if (!ParseColor(*p, text, color)) {
                    qWarning("Ombrel designer plugin: %s is no colour for %s", text.c_str(), name);
                    return;
                }
                if (p->Set) p->Set(*FControl, TValue::Integer(color));
                return;
            }
            default:
                if (p->Set) p->Set(*FControl, TValue::String(text));
                return;
        }
    } catch (const std::exception& e) {
        Warn("cannot set", name, e);
    }
}

void TShell::Reset(const char* name) {
    const TPropInfo* p = Property(name);
    if (!p || !p->Default || !p->Set) return;
    try {
        TValue v = *p->Default;
        if (p->Kind != TPropKind::String) v = TValue::Integer(NumberOf(*p, v));
        p->Set(*FControl, v);
    } catch (const std::exception& e) {
        Warn("cannot reset", name, e);
    }
}

TComponent* TShell::FindInWindow(const std::string& name, const TClassInfo* cls) const {
    QWidget* root = FControl->window();
    const auto matches = [&](QObject* object) -> TComponent* {
        auto* c = dynamic_cast<TComponent*>(object);
        if (!c || c->Destroying() || !SameText(c->Name(), name)) return nullptr;
        return !cls || (cls->Is && cls->Is(*c)) ? c : nullptr;
    };
    if (TComponent* c = matches(root)) return c;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (TComponent* c = matches(w)) return c;
    return nullptr;
}

void TShell::ResolvePending() {
    const TClassInfo* cls = FControl->ClassType();
    if (!cls) return;
    for (auto it = FPending.begin(); it != FPending.end();) {
        const TPropInfo* p = cls->FindProperty(it->first);
        TComponent* held = p && p->GetRef ? p->GetRef(*FControl) : nullptr;
        if (!p || Stale(it->second, held)) {
            it = FPending.erase(it);
            continue;
        }
        TComponent* target = FindInWindow(it->second.Name, p->RefClass);
        if (!target) {
            ++it;
            continue;
        }
        it = FPending.erase(it);
        try {
            p->SetRef(*FControl, target);
        } catch (const std::exception& e) {
            Warn("cannot set", p->Name.c_str(), e);
        }
        return;  // the setter may have run foreign code; the rest waits for the next name
    }
}

namespace {

// Every shell of the window gets a chance at its pending references.
void ResolveInWindow(QWidget* anyWidget) {
    QWidget* root = anyWidget->window();
    std::vector<QPointer<QWidget>> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>()) widgets.emplace_back(w);
    for (const QPointer<QWidget>& w : widgets)
        if (w)
            if (TShell* shell = ShellOf(w.data()); shell && shell->HasPending()) shell->ResolvePending();
}

}  // namespace

void TShell::NameChanged(const QString& qname) {
    const std::string name = qname.toStdString();
    if (name != FControl->Name()) {
        try {
            FControl->SetName(name);
        } catch (const std::exception& e) {
            Warn("cannot give the name", name.c_str(), e);
        }
    }
    ResolveInWindow(FControl);
}

void TShell::ChangeEvent(QEvent* event) {
    // The layer has followed the new parent already; a new window may hold the components
    // that pending references name.
    if (event->type() != QEvent::ParentChange || FControl->Destroying()) return;
    ResolveInWindow(FControl);
}

}  // namespace ombreldesigner
