#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"
#include "ombrel/platform/core/Text.h"

namespace vcl {

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string KindName(TValue::TKind kind) {
    switch (kind) {
        case TValue::TKind::Integer: return "a number";
        case TValue::TKind::String: return "a string";
        case TValue::TKind::Identifier: return "a name";
        case TValue::TKind::Set: return "a set";
        case TValue::TKind::Binary: return "binary data";
    }
    return "a value";
}

std::string Found(const TValue& v) {
    if (v.Kind == TValue::TKind::Identifier) return Quoted(v.Text);
    if (v.Kind == TValue::TKind::Integer) return std::to_string(v.Int);
    return KindName(v.Kind);
}

std::string NameList(const TEnumNames& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < 8; ++i) out += (i ? ", " : "") + names[i].first;
    if (names.size() > 8) out += ", ...";
    return out;
}

const TEnumNames::value_type* FindName(const TEnumNames& names, const std::string& name) {
    const std::string key = LowerCase(name);
    for (const auto& entry : names)
        if (LowerCase(entry.first) == key) return &entry;
    return nullptr;
}

// One property of the file, checked against its description.
struct TPlannedProperty {
    const TPropInfo* Info = nullptr;
    TValue Value;  // for simple kinds: the setter's value (numbers in Int)
    TNotifyEvent Handler;
    TFormPos Pos;
};

struct TPlannedObject {
    const TFormObject* Source = nullptr;
    TComponentClass Class = nullptr;
    std::vector<TPlannedProperty> Properties;
    std::vector<TPlannedObject> Children;
};

std::function<void(TComponent&, TComponent&)> AddChildRule(TComponentClass cls) {
    for (TComponentClass c = cls; c; c = c->Parent)
        if (c->AddChild) return c->AddChild;
    return {};
}

bool CanHold(TComponentClass parent, TComponentClass child) {
    if (parent->InheritsFrom(ControlClass())) return child->InheritsFrom(ControlClass());
    if (parent->InheritsFrom(PopupMenuClass())) return child->InheritsFrom(MenuItemClass());
    return false;
}

constexpr const char* OutOfMemory = "not enough memory to read the form";

class TReader {
public:
    TReader(TComponent& root, std::string file) : FRoot(root), FFile(std::move(file)) {}

    void Read(const std::string& text) {
        const TFormObject tree = ParseForm(text, FFile);
        TPlannedObject plan;
        try {
            plan = PlanRoot(tree);
        } catch (const std::bad_alloc&) {
            Fail(FPos, OutOfMemory);
        }
        Build(plan);
    }

private:
    [[noreturn]] void Fail(TFormPos pos, const std::string& message) const {
        throw EFormError(FFile, pos.Line, pos.Column, message);
    }

    // ---- checking: everything that can be known before anything is built ----

    TPlannedObject PlanRoot(const TFormObject& tree) {
        TComponentClass cls = FindClass(tree.ClassName);
        if (!cls) Fail(tree.ClassPos, "unknown class " + tree.ClassName);
        TComponentClass rootClass = ClassOf(FRoot);
        if (!rootClass || !rootClass->InheritsFrom(cls))
            Fail(tree.ClassPos, "the file holds a " + cls->Name + ", but it is read into a " + FRoot.ClassName());
        for (int i = 0; i < FRoot.ComponentCount(); ++i)
            if (TComponent* c = FRoot.Components(i); !c->Name().empty()) FNames[LowerCase(c->Name())] = ClassOf(*c);
        CollectNames(tree, true);
        return Plan(tree, cls, nullptr);
    }

    void CollectNames(const TFormObject& object, bool isRoot) {
        if (!isRoot) {
            const std::string key = LowerCase(object.Name);
            if (FNames.count(key))
                Fail(object.NamePos, "duplicate name " + object.Name + ": the form already has a component of that name");
            TComponentClass cls = FindClass(object.ClassName);
            if (!cls) Fail(object.ClassPos, "unknown class " + object.ClassName);
            FNames[key] = cls;
        }
        for (const TFormObject& child : object.Children) CollectNames(child, false);
    }

    TPlannedObject Plan(const TFormObject& object, TComponentClass cls, TComponentClass parent) {
        FPos = object.NamePos;
        TPlannedObject planned;
        planned.Source = &object;
        planned.Class = cls;
        if (parent) {
            if (!cls->Create) Fail(object.ClassPos, "class " + cls->Name + " cannot be created from a form file");
            if (cls->InheritsFrom(FormClass())) Fail(object.ClassPos, "a TForm can only be the outermost object");
            const bool rootParent = parent == FRootClass;
            if (!rootParent && !CanHold(parent, cls))
                Fail(object.ClassPos, "a " + cls->Name + " cannot be stored inside a " + parent->Name);
        } else {
            FRootClass = cls;
        }
        for (const TFormProperty& p : object.Properties) planned.Properties.push_back(PlanProperty(p, cls));
        for (const TFormObject& child : object.Children)
            planned.Children.push_back(Plan(child, FindClass(child.ClassName), cls));
        return planned;
    }

    TPlannedProperty PlanProperty(const TFormProperty& p, TComponentClass cls) {
        const TPropInfo* info = cls->FindProperty(p.Name);
        if (!info || LowerCase(info->Name) == "name") Fail(p.NamePos, "unknown property " + p.Name + " of " + cls->Name);
        TPlannedProperty planned;
        planned.Info = info;
        planned.Pos = p.ValuePos;
        switch (info->Kind) {
            case TPropKind::Reference: {
                Require(p, TValue::TKind::Identifier, "the name of a component");
                planned.Value = p.Value;
                const auto it = FNames.find(LowerCase(p.Value.Text));
                if (it != FNames.end() && info->RefClass && it->second && !it->second->InheritsFrom(info->RefClass))
                    Fail(p.ValuePos, p.Value.Text + " is a " + it->second->Name + ", but " + p.Name + " takes a " +
                                         info->RefClass->Name);
                break;
            }
            case TPropKind::Event: {
                Require(p, TValue::TKind::Identifier, "the name of a handler");
                auto* form = dynamic_cast<TForm*>(&FRoot);
                planned.Handler = form ? form->FindHandler(p.Value.Text) : TNotifyEvent();
                if (!planned.Handler)
                    Fail(p.ValuePos, "no handler named " + p.Value.Text + " is registered on the form");
                break;
            }
            default:
                planned.Value = Check(*info, p.Value, p.ValuePos);
        }
        return planned;
    }

    void Require(const TFormProperty& p, TValue::TKind kind, const std::string& what) const {
        if (p.Value.Kind != kind) Fail(p.ValuePos, "expected " + what + " for " + p.Name + ", found " + Found(p.Value));
    }

    [[noreturn]] void Expected(const std::string& name, const TValue& v, TFormPos pos, const std::string& what) const {
        Fail(pos, "expected " + what + " for " + name + ", found " + Found(v));
    }

    // Converts a value as written into the setter's value, or fails naming what was expected.
    TValue Check(const TPropInfo& info, const TValue& v, TFormPos pos) const {
        const std::string& name = info.Name;
        switch (info.Kind) {
            case TPropKind::Integer:
                if (v.Kind != TValue::TKind::Integer) Expected(name, v, pos, "a number");
                if (v.Int < INT32_MIN || v.Int > INT32_MAX)
                    Fail(pos, "the number " + std::to_string(v.Int) + " is out of range for " + name);
                return v;
            case TPropKind::String:
                if (v.Kind != TValue::TKind::String) Expected(name, v, pos, "a string");
                return v;
            case TPropKind::Binary:
                if (v.Kind != TValue::TKind::Binary) Expected(name, v, pos, "{binary data}");
                return v;
            case TPropKind::Boolean: {
                const auto* entry = v.Kind == TValue::TKind::Identifier ? FindName(BooleanNames(), v.Text) : nullptr;
                if (!entry) Expected(name, v, pos, "True or False");
                return TValue::Integer(entry->second);
            }
            case TPropKind::Enumeration: {
                if (v.Kind == TValue::TKind::Identifier) {
                    if (const auto* entry = FindName(*info.Names, v.Text)) return TValue::Integer(entry->second);
                } else if (v.Kind == TValue::TKind::Integer) {
                    for (const auto& entry : *info.Names)
                        if (entry.second == v.Int) return TValue::Integer(entry.second);
                }
                Expected(name, v, pos, "one of " + NameList(*info.Names));
            }
            case TPropKind::Set: {
                if (v.Kind != TValue::TKind::Set) Expected(name, v, pos, "a set such as [" + NameList(*info.Names) + "]");
                int64_t bits = 0;
                for (const std::string& item : v.Items) {
                    const auto* entry = FindName(*info.Names, item);
                    if (!entry) Fail(pos, "unknown element " + item + " in " + name + "; expected " + NameList(*info.Names));
                    bits |= int64_t{1} << entry->second;
                }
                return TValue::Integer(bits);
            }
            case TPropKind::Color: {
                if (v.Kind == TValue::TKind::Identifier) {
                    if (const auto* entry = FindName(ColorNames(), v.Text))
                        return TValue::Integer(static_cast<uint32_t>(entry->second));
                    Expected(name, v, pos, "a colour name such as clRed, or a number");
                }
                if (v.Kind != TValue::TKind::Integer) Expected(name, v, pos, "a colour");
                if (v.Int < INT32_MIN || v.Int > int64_t{0xFFFFFFFF})
                    Fail(pos, "the colour " + std::to_string(v.Int) + " is out of range");
                return TValue::Integer(static_cast<uint32_t>(v.Int));
            }
            default:
                Expected(name, v, pos, "a value");
        }
        return v;
    }

    // ---- building: all or nothing ----

    struct TRootValue {
        const TPropInfo* Info;
        TValue Value;
        TComponent* Ref = nullptr;
        TNotifyEvent Handler;
    };

    void Build(const TPlannedObject& root) {
        std::vector<TRootValue> saved;
        for (const TPlannedProperty& p : root.Properties) saved.push_back(Save(*p.Info));
        const std::string savedName = FRoot.Name();
        TGuard<TComponent> rootAlive(&FRoot);
        FRoot.SetLoading(true);
        try {
            FPos = root.Source->NamePos;
            if (!root.Source->Name.empty() && root.Source->Name != FRoot.Name()) FRoot.SetName(root.Source->Name);
            Apply(FRoot, root);
            for (const TPlannedObject& child : root.Children) BuildChild(child, FRoot, true);
            FinishLoading(rootAlive);
            Resolve(rootAlive);
        } catch (const std::exception& error) {
            if (!rootAlive) throw;
            RollBack(saved, savedName);
            FRoot.SetLoading(false);
            if (const auto* formError = dynamic_cast<const EFormError*>(&error)) throw *formError;
            Fail(FPos, dynamic_cast<const std::bad_alloc*>(&error) ? OutOfMemory : error.what());
        }
        if (rootAlive) FRoot.SetLoading(false);
    }

    // Containers held their layout while the tree was built; each lays out once now, outer
    // ones first, before references (an expanded group's slide) need the layout.
    void FinishLoading(const TGuard<TComponent>& rootAlive) {
        FRoot.SetLoading(false);
        for (const TGuard<TComponent>& c : FCreated)
            if (c) c->SetLoading(false);
        FRoot.Loaded();
        for (const TGuard<TComponent>& c : FCreated) {
            if (!rootAlive) return;
            if (c) c->Loaded();
        }
    }

    TRootValue Save(const TPropInfo& info) {
        TRootValue value{&info, {}, nullptr, {}};
        if (info.Kind == TPropKind::Reference) value.Ref = info.GetRef(FRoot);
        else if (info.Kind == TPropKind::Event) value.Handler = info.GetEvent(FRoot);
        else value.Value = Check(info, info.Get(FRoot), {});
        return value;
    }

    void RollBack(const std::vector<TRootValue>& saved, const std::string& savedName) {
        // Every new widget has a polish request queued, and Qt looks through the whole queue
        // for each widget that is freed with one pending: deliver them at once, not per widget.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            if (TComponent* c = it->Get()) delete c;
        FCreated.clear();
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            try {
                if (it->Info->Kind == TPropKind::Reference) it->Info->SetRef(FRoot, it->Ref);
                else if (it->Info->Kind == TPropKind::Event) it->Info->SetEvent(FRoot, it->Handler);
                else it->Info->Set(FRoot, it->Value);
            } catch (const std::exception&) {
                // The value was the root's own a moment ago; a setter that refuses it now
                // leaves the property as it is.
            }
        }
        try {
            FRoot.SetName(savedName);
        } catch (const std::exception&) {
        }
    }

    void Apply(TComponent& component, const TPlannedObject& object) {
        for (const TPlannedProperty& p : object.Properties) {
            FPos = p.Pos;
            switch (p.Info->Kind) {
                case TPropKind::Reference:
                    FPending.push_back({TGuard<TComponent>(&component), p.Info, p.Value.Text, p.Pos});
                    break;
                case TPropKind::Event:
                    p.Info->SetEvent(component, p.Handler);
                    break;
                default:
                    p.Info->Set(component, p.Value);
            }
        }
    }

    // Constructed and given its stored properties before it joins its container, so that the
    // container's layout has the last word on where it stands.
    void BuildChild(const TPlannedObject& object, TComponent& parent, bool parentIsRoot) {
        FPos = object.Source->ClassPos;
        TComponent* component = object.Class->Create(&FRoot);
        FCreated.emplace_back(component);
        component->SetLoading(true);
        FPos = object.Source->NamePos;
        component->SetName(object.Source->Name);
        Apply(*component, object);
        FPos = object.Source->NamePos;
        if (parentIsRoot) {
            auto* container = dynamic_cast<TWinControl*>(&FRoot);
            auto* control = dynamic_cast<TControl*>(component);
            if (container && control) control->SetParent(container);
        } else if (auto add = AddChildRule(ClassOf(parent))) {
            add(parent, *component);
        }
        for (const TPlannedObject& child : object.Children) BuildChild(child, *component, false);
    }

    // References name components that may come later in the file; they are set once the
    // whole form stands. A name that matches nothing stays unresolved and its setter is not
    // called. Setters may run foreign code (a group switch processes messages).
    void Resolve(const TGuard<TComponent>& rootAlive) {
        for (const TPending& p : FPending) {
            if (!rootAlive) return;
            TComponent* owner = p.Component.Get();
            if (!owner) continue;
            TComponent* target = FRoot.FindComponent(p.Name);
            if (!target) continue;
            FPos = p.Pos;
            p.Info->SetRef(*owner, target);
        }
    }

    struct TPending {
        TGuard<TComponent> Component;
        const TPropInfo* Info;
        std::string Name;
        TFormPos Pos;
    };

    TComponent& FRoot;
    std::string FFile;
    TComponentClass FRootClass = nullptr;
    std::map<std::string, TComponentClass> FNames;  // lower-case name -> class, file and form
    std::vector<TGuard<TComponent>> FCreated;
    std::vector<TPending> FPending;
    TFormPos FPos;
};

}  // namespace

void ReadForm(TComponent& root, const std::string& text, const std::string& fileName) {
    TReader(root, fileName).Read(text);
}

void LoadFormFromFile(TComponent& root, const std::string& path) {
    // Checked before anything is read: a directory, a device or a file over the limit is
    // refused without reading it into memory.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw EFormError(path, 1, 1, error && error != std::errc::no_such_file_or_directory
                                         ? "cannot open the file: " + error.message()
                                         : std::string("cannot open the file: it does not exist"));
    if (std::filesystem::is_directory(status)) throw EFormError(path, 1, 1, "cannot read a directory as a form file");
    if (!std::filesystem::is_regular_file(status)) throw EFormError(path, 1, 1, "not a regular file");
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw EFormError(path, 1, 1, "cannot open the file");
    if (size > TFormLimits::MaxText) throw EFormError(path, 1, 1, "the file is larger than a form file may be");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFormError(path, 1, 1, "cannot open the file");
    std::string text;
    try {
        // At most the limit and one byte more, also when the file grew since it was measured.
        text.resize(static_cast<size_t>(size) + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
    } catch (const std::bad_alloc&) {
        throw EFormError(path, 1, 1, "not enough memory to read the file");
    }
    if (in.bad()) throw EFormError(path, 1, 1, "cannot read the file");
    if (text.size() > size) throw EFormError(path, 1, 1, "the file changed while it was read");
    ReadForm(root, text, path);
}

}  // namespace vcl
