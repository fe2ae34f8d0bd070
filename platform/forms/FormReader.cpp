#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "ombrel/platform/core/Component.h"
#include "ombrel/platform/core/Text.h"
#include "ombrel/platform/forms/FormSnapshot.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"

namespace vcl {

namespace {

// One property of the file, checked against its description.
struct TPlannedProperty {
    const TPropInfo* Info = nullptr;
    const TValue* Value = nullptr;  // as written, in the parsed tree, which outlives the build
    TNotifyEvent Handler;
    TFormPos Pos;
};

struct TPlannedObject {
    const TFormObject* Source = nullptr;
    TComponentClass Class = nullptr;
    std::vector<TPlannedProperty> Properties;
    std::vector<TPlannedObject> Children;
    bool Joins = true;  // joins the container it is stored in (see TPropInfo::Placement)
};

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
            if (TComponent* c = FRoot.Components(i); !c->Name().empty()) FNames[Folded(c->Name())] = ClassOf(*c);
        CollectNames(tree, true);
        TPlannedObject planned;
        planned.Source = &tree;
        planned.Class = cls;
        planned.Properties.reserve(tree.Properties.size());
        for (const TFormProperty& p : tree.Properties) planned.Properties.push_back(PlanProperty(p, cls));
        planned.Children.reserve(tree.Children.size());
        for (const TFormObject& child : tree.Children) planned.Children.push_back(Plan(child, *rootClass));
        return planned;
    }

    void CollectNames(const TFormObject& object, bool isRoot) {
        if (!isRoot) {
            std::string key = Folded(object.Name);
            if (FNames.count(key))
                Fail(object.NamePos, "duplicate name " + object.Name + ": the form already has a component of that name");
            TComponentClass cls = ClassNamed(object.ClassName);
            if (!cls) Fail(object.ClassPos, "unknown class " + object.ClassName);
            FNames.emplace(std::move(key), cls);
        }
        for (const TFormObject& child : object.Children) CollectNames(child, false);
    }

    TPlannedObject Plan(const TFormObject& object, const TClassInfo& parent) {
        FPos = object.NamePos;
        TComponentClass cls = ClassNamed(object.ClassName);
        TPlannedObject planned;
        planned.Source = &object;
        planned.Class = cls;
        if (!cls->Create) Fail(object.ClassPos, "class " + cls->Name + " cannot be created from a form file");
        if (cls->OutermostOnly) Fail(object.ClassPos, "a " + cls->Name + " can only be the outermost object");
        if (!parent.AcceptsChild(*cls))
            Fail(object.ClassPos, "a " + cls->Name + " cannot be stored inside a " + parent.Name);
        planned.Properties.reserve(object.Properties.size());
        for (const TFormProperty& p : object.Properties) {
            planned.Properties.push_back(PlanProperty(p, cls));
            const TPlannedProperty& last = planned.Properties.back();
            if (last.Info->Placement) planned.Joins = last.Info->Number->Decode(*last.Value, last.Info->Name) != 0;
        }
        planned.Children.reserve(object.Children.size());
        for (const TFormObject& child : object.Children) planned.Children.push_back(Plan(child, *cls));
        return planned;
    }

    TPlannedProperty PlanProperty(const TFormProperty& p, TComponentClass cls) {
        const TPropInfo* info = PropertyOf(cls, p.Name);
        if (!info || SameAscii(info->Name, "name")) Fail(p.NamePos, "unknown property " + p.Name + " of " + cls->Name);
        TPlannedProperty planned;
        planned.Info = info;
        planned.Pos = p.ValuePos;
        planned.Value = &p.Value;
        try {
            info->Check(p.Value);
        } catch (const EPropertyValue& error) {
            Fail(p.ValuePos, error.what());
        }
        if (info->Kind == TPropKind::Reference) {
            const auto it = FNames.find(Folded(p.Value.Text));
            if (it != FNames.end() && info->RefClass && it->second && !it->second->InheritsFrom(info->RefClass))
                Fail(p.ValuePos, p.Value.Text + " is a " + it->second->Name + ", but " + p.Name + " takes a " +
                                     info->RefClass->Name);
        } else if (info->Kind == TPropKind::Event) {
            TComponentClass rootClass = ClassOf(FRoot);
            planned.Handler = rootClass ? rootClass->Handler(FRoot, p.Value.Text) : TNotifyEvent();
            if (!planned.Handler) Fail(p.ValuePos, "no handler named " + p.Value.Text + " is registered on the form");
        }
        return planned;
    }

    // Classes and properties are looked up once per spelling and class: a form names the same
    // few again and again, and nothing registers a class while a file is read.
    TComponentClass ClassNamed(const std::string& name) {
        const auto it = FClasses.find(name);
        if (it != FClasses.end()) return it->second;
        TComponentClass cls = FindClass(name);
        FClasses.emplace(name, cls);
        return cls;
    }

    const TPropInfo* PropertyOf(TComponentClass cls, const std::string& name) {
        TPropertyCache& cache = FProperties[cls];
        const auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        const TPropInfo* info = cls->FindProperty(name);
        cache.emplace(name, info);
        return info;
    }

    static std::string Folded(std::string text) {
        for (char& c : text) c = FoldAscii(c);
        return text;
    }

    // ---- building: all or nothing ----

    void Build(const TPlannedObject& root) {
        TFormSnapshot snapshot(FRoot);
        TGuard<TComponent> rootAlive(&FRoot);
        FRoot.SetLoading(true);
        try {
            FPos = root.Source->NamePos;
            if (!root.Source->Name.empty() && root.Source->Name != FRoot.Name()) FRoot.SetName(root.Source->Name);
            Apply(FRoot, root);
            for (const TPlannedObject& child : root.Children) BuildChild(child, FRoot);
            FinishLoading(rootAlive);
            Resolve(rootAlive);
        } catch (const std::exception& error) {
            if (!rootAlive) throw;
            RollBack(snapshot);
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

    void RollBack(TFormSnapshot& snapshot) {
        // Every new widget has a polish request queued, and Qt looks through the whole queue
        // for each widget that is freed with one pending: deliver them at once, not per widget.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            if (TComponent* c = it->Get()) delete c;
        FCreated.clear();
        snapshot.Restore();
    }

    void Apply(TComponent& component, const TPlannedObject& object) {
        for (const TPlannedProperty& p : object.Properties) {
            FPos = p.Pos;
            switch (p.Info->Kind) {
                case TPropKind::Reference:
                    FPending.push_back({TGuard<TComponent>(&component), p.Info, p.Value->Text, p.Pos});
                    break;
                case TPropKind::Event:
                    p.Info->SetEvent(component, p.Handler);
                    break;
                default:
                    p.Info->Set(component, *p.Value);
            }
        }
    }

    // Constructed and given its stored properties before it joins its container, so that the
    // container's layout has the last word on where it stands.
    void BuildChild(const TPlannedObject& object, TComponent& parent) {
        FPos = object.Source->ClassPos;
        TComponent* component = object.Class->Create(&FRoot);
        FCreated.emplace_back(component);
        component->SetLoading(true);
        FPos = object.Source->NamePos;
        component->SetName(object.Source->Name);
        Apply(*component, object);
        FPos = object.Source->NamePos;
        if (object.Joins)
            if (TComponentClass parentClass = ClassOf(parent)) parentClass->Join(parent, *component);
        for (const TPlannedObject& child : object.Children) BuildChild(child, *component);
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
    using TPropertyCache = std::unordered_map<std::string, const TPropInfo*>;  // as spelt -> property
    std::unordered_map<std::string, TComponentClass> FNames;  // lower-case name -> class, file and form
    std::unordered_map<std::string, TComponentClass> FClasses;  // as spelt -> class (nullptr: unknown)
    std::unordered_map<TComponentClass, TPropertyCache> FProperties;
    std::vector<TGuard<TComponent>> FCreated;
    std::vector<TPending> FPending;
    TFormPos FPos;
};

}  // namespace

void ReadForm(TComponent& root, const std::string& text, const std::string& fileName) {
    TReader(root, fileName).Read(text);
}

namespace {

// A file descriptor closed when it goes.
struct TFileHandle {
    int Fd = -1;
    ~TFileHandle() {
        if (Fd >= 0) ::close(Fd);
    }
};

}  // namespace

void LoadFormFromFile(TComponent& root, const std::string& path) {
    // Checked before anything is read: a directory, a device or a file over the limit is
    // refused without reading it into memory. The system's own calls: the standard library's
    // file streams and file system code would be brought into memory for this one read.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        throw EFormError(path, 1, 1, error == ENOENT ? std::string("cannot open the file: it does not exist")
                                                     : "cannot open the file: " + std::generic_category().message(error));
    }
    if (S_ISDIR(status.st_mode)) throw EFormError(path, 1, 1, "cannot read a directory as a form file");
    if (!S_ISREG(status.st_mode)) throw EFormError(path, 1, 1, "not a regular file");
    const auto size = static_cast<uint64_t>(status.st_size);
    if (size > TFormLimits::MaxText) throw EFormError(path, 1, 1, "the file is larger than a form file may be");
    // Opened without waiting, and checked again: what the name stands for may have changed
    // since (a pipe put in its place would block a plain open).
    TFileHandle file;
    do file.Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (file.Fd < 0 && errno == EINTR);
    if (file.Fd < 0) throw EFormError(path, 1, 1, "cannot open the file");
    struct stat opened {};
    if (::fstat(file.Fd, &opened) != 0 || !S_ISREG(opened.st_mode)) throw EFormError(path, 1, 1, "not a regular file");
    std::string text;
    try {
        // At most the limit and one byte more, also when the file grew since it was measured.
        text.resize(static_cast<size_t>(size) + 1);
    } catch (const std::bad_alloc&) {
        throw EFormError(path, 1, 1, "not enough memory to read the file");
    }
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.Fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EFormError(path, 1, 1, "cannot read the file");
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    if (text.size() > size) throw EFormError(path, 1, 1, "the file changed while it was read");
    ReadForm(root, text, path);
}

}  // namespace vcl
