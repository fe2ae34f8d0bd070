#include "ombrel/design/qtdesigner/Shell.h"

#include <QEvent>
#include <QPointer>
#include <QtDebug>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <exception>
#include <vector>

#include "ombrel/platform/core/Messages.h"
#include "ombrel/platform/core/Text.h"
#include "ombrel/platform/properties/QtProperties.h"

namespace ombreldesigner {

using namespace vcl;

namespace {

// The plugin holds the setter's number of a numeric property; its codec turns the written
// form into that number and back, so Designer shows and sets exactly what a form file holds.
int64_t NumberOf(const TPropInfo& p, const TValue& written) { return p.Number->Decode(written, p.Name); }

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
    if (p.Placement) return false;  // Designer places widgets itself
    for (const char* own : {"Name", "Left", "Top", "Width", "Height"})
        if (SameText(p.Name, own)) return false;
    switch (p.Kind) {
        case TPropKind::Event:
        case TPropKind::Binary: return false;
        case TPropKind::Reference: return p.RefClass && p.RefClass->InheritsFrom(ControlClass()) && p.GetRef && p.SetRef;
        case TPropKind::String: return static_cast<bool>(p.Get) && static_cast<bool>(p.Set);
        default: return p.Number && p.Get && p.Set;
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

bool NamesSomething(const TPropInfo& p) {
    if (p.Kind == TPropKind::Color || p.Kind == TPropKind::Reference) return true;
    const std::string& n = p.Name;
    return p.Kind == TPropKind::String && n.size() > 5 && n.compare(n.size() - 5, 5, ".Name") == 0;
}

bool StartsAColourName(const std::string& text) {
    if (text.empty()) return true;
    for (const auto& [name, value] : ColorNames())
        if (name.size() >= text.size() && SameText(name.substr(0, text.size()), text)) return true;
    return false;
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
    MarkDesignHits();
    if (parent) FControl->QWidget::setParent(parent);
}

// Designer hands mouse presses to a widget whose objectName starts with its passive prefix
// and handles all others itself (select, drag).
void TShell::MarkDesignHits() {
    for (QWidget* w : FControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* part = dynamic_cast<TControl*>(w);
        if (!part || ShellOf(w)) continue;
        const intptr_t centre = PackPoint(part->Width() / 2, part->Height() / 2);
        if (part->Perform(CM_DESIGNHITTEST, 0, centre) != 0)
            w->setObjectName(QStringLiteral("__qt__passive_") + QString::fromLatin1(part->ClassName()));
    }
}

const TPropInfo* TShell::Property(const char* name) const {
    const TClassInfo* cls = FControl->ClassType();
    return cls ? cls->FindProperty(name) : nullptr;
}

namespace {

bool IsVisible(const TPropInfo& p) { return SameText(p.Name, "Visible"); }

// Children paint with their bar's colour but are not told when it changes.
void RepaintAll(QWidget* widget) {
    widget->update();
    for (QWidget* child : widget->findChildren<QWidget*>()) child->update();
}

}  // namespace

int64_t TShell::ReadNumber(const char* name) const {
    const TPropInfo* p = Property(name);
    if (!p || !p->Get || !p->Number) return 0;
    if (FDesignVisible && IsVisible(*p)) return *FDesignVisible ? 1 : 0;
    try {
        return NumberOf(*p, p->Get(*FControl));
    } catch (const std::exception& e) {
        Warn("cannot read", name, e);
        return 0;
    }
}

void TShell::WriteNumber(const char* name, int64_t value) {
    const TPropInfo* p = Property(name);
    if (!p || !p->Set || !p->Number) return;
    if (IsVisible(*p) && Designed && Designed(FControl)) {
        FDesignVisible = value != 0;
        return;
    }
    try {
        p->Set(*FControl, p->Number->Encode(value));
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
    try {
        return qtprops::TextOf(*p, p->Get(*FControl));
    } catch (const std::exception& e) {
        Warn("cannot read", name, e);
        return {};
    }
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
                const std::optional<TValue> written = qtprops::WrittenOf(*p, text);
                if (!written) {
                    // The property editor sends every keystroke; half a name is no mistake yet.
                    if (!StartsAColourName(text))
                        qWarning("Ombrel designer plugin: %s is no colour for %s", text.c_str(), name);
                    return;
                }
                if (p->Set) p->Set(*FControl, *written);
                RepaintAll(FControl);
                return;
            }
            default:
                if (p->Set) p->Set(*FControl, *qtprops::WrittenOf(*p, text));
                return;
        }
    } catch (const std::exception& e) {
        Warn("cannot set", name, e);
    }
}

namespace {

// What a new control of the class holds for a property with a declared default. Mostly that
// default; a new button's ParentFont is False against the declared True (form files write
// False and drop True). Designer does not save a property it has reset, and the reopened form
// gives the control what a new one has, so a reset gives that too.
TValue FreshValue(const TComponent& component, const TPropInfo& p) {
    static std::map<std::pair<const TClassInfo*, std::string>, TValue> values;
    const TClassInfo* cls = component.ClassType();
    const auto key = std::make_pair(cls, p.Name);
    if (auto it = values.find(key); it != values.end()) return it->second;
    TValue value = *p.Default;
    if (cls && cls->Create && p.Get && p.Number) {
        try {
            std::unique_ptr<TComponent> prototype(cls->Create(nullptr));
            value = p.Get(*prototype);
        } catch (const std::exception& e) {
            Warn("cannot read a new control's", p.Name.c_str(), e);
        }
    }
    values.emplace(key, value);
    return value;
}

}  // namespace

void TShell::Reset(const char* name) {
    const TPropInfo* p = Property(name);
    if (!p || !p->Default || !p->Set) return;
    const TValue fresh = FreshValue(*FControl, *p);
    if (IsVisible(*p) && Designed && Designed(FControl)) {
        FDesignVisible = p->Number && p->Number->Decode(fresh, p->Name) != 0;
        return;
    }
    try {
        p->Set(*FControl, fresh);
        if (p->Kind == TPropKind::Color) RepaintAll(FControl);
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
