// Writes the plugin's Qt classes from the package's class descriptions: for every class that
// Register puts on a palette page or makes known without an icon, a Q_OBJECT class of the
// same name deriving from the control, with one Qt property per published property that a
// Designer form can hold (an enumeration becomes a Q_ENUM, a set a Q_FLAG).
//
//   ombrel_designer_shellgen HEADER SOURCE

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ombrel/design/Register.h"
#include "ombrel/design/qtdesigner/ControlTypes.h"
#include "ombrel/design/qtdesigner/Shell.h"
#include "ombrel/platform/core/ComponentName.h"
#include "ombrel/platform/design/DesignIntf.h"

using namespace vcl;
using namespace ombreldesigner;

namespace {

// Pairs a class's published description with its row in ControlTypes, which gives the C++ type to
// derive from and the header that declares it. Both pointers are borrowed, from the registry and
// the table, and are not freed here.
struct TClassOut {
    const TClassInfo* Info;
    const TControlType* Type;
};

// The exit status of 1 lets a build step that runs this tool stop. Because the call does not
// return, code after a failed check can rely on what was checked.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "ombrel_designer_shellgen: %s\n", message.c_str());
    std::exit(1);
}

// Qt names follow the component name rule too.
bool IsIdentifier(const std::string& s) { return IsValidName(s); }

// The result is pasted into the generated class as text. For enumerations and sets it has to match
// the names WriteClass declares: a property Style gives StyleValue as an enumeration and StyleSet
// as a set.
std::string QtType(const TPropInfo& p, const std::string& qtName) {
    switch (p.Kind) {
        case TPropKind::Integer: {
            // A property wider than 32 bits (Tag) keeps all its bits in Designer.
            const auto* codec = dynamic_cast<const TIntegerCodec*>(p.Number.get());
            // A codec that is no TIntegerCodec gives a null pointer and falls back to int. A
            // maximum of 2147483647 still fits int, while 2147483648 turns the property into a
            // qlonglong.
            return codec && (codec->Max() > INT32_MAX || codec->Min() < INT32_MIN) ? "qlonglong" : "int";
        }
        case TPropKind::Boolean: return "bool";
        case TPropKind::Enumeration: return qtName + "Value";
        case TPropKind::Set: return qtName + "Set";
        default: return "QString";
    }
}

// One pass over the properties fills three separate texts, because moc wants the Q_PROPERTY lines,
// the enums and the accessors in different places of the class. They are joined once the pass is
// over.
void WriteClass(std::ostream& h, std::ostream& cpp, const TClassOut& c) {
    const std::string name = c.Info->Name;
    const std::string base = c.Type->Type;
    std::ostringstream props, enums, accessors;
    // Both sets span the whole class. Plain enums put their value names into the class scope, so
    // two properties cannot share one, and replacing dots can make two published names equal, as
    // with Font.Color and Font_Color.
    std::set<std::string> enumerators, qtNames;
    for (const TPropInfo* p : c.Info->AllProperties()) {
        if (!IsQtProperty(*p)) continue;
        const std::string q = QtPropertyName(p->Name);
        if (!IsIdentifier(q) || !qtNames.insert(q).second)
            Fail(name + "." + p->Name + " gives no Qt property name of its own");
        const std::string type = QtType(*p, q);
        const std::string published = "\"" + p->Name + "\"";
        props << "    Q_PROPERTY(" << type << " " << q << " READ get_" << q << " WRITE set_" << q;
        // The accessor written further down depends on the same condition. RESET without a reset_
        // method would not compile, and TShell::Reset does nothing for a property that declares no
        // default.
        if (p->Default) props << " RESET reset_" << q;
        props << ")\n";

        if (p->Kind == TPropKind::Enumeration || p->Kind == TPropKind::Set) {
            if (!p->Names) Fail(name + "." + p->Name + " has no value names");
            const bool set = p->Kind == TPropKind::Set;
            enums << "    enum " << q << (set ? "Flag" : "Value") << " {";
            const char* sep = "";
            for (const auto& [n, v] : *p->Names) {
                if (!IsIdentifier(n) || !enumerators.insert(n).second)
                    Fail(name + "." + p->Name + ": the value name " + n + " is taken or no identifier");
                // An element's number becomes a bit position: element 3 is written as 0x8 and
                // element 30 as 0x40000000. The flags travel through fromInt and toInt, so element
                // 31 would land on the sign bit of an int.
                if (set && (v < 0 || v > 30)) Fail(name + "." + p->Name + ": set element " + n + " out of range");
                enums << sep << n << " = ";
                // The hex mode stays on the stream until it is changed, so dec is put back before
                // later values are written.
                if (set) enums << "0x" << std::hex << (1u << v) << std::dec;
                else enums << v;
                sep = ", ";
            }
            enums << "};\n";
            if (set) {
                // This declares the Set name that QtType returned for the property, as a QFlags
                // over the enum just written.
                enums << "    Q_DECLARE_FLAGS(" << q << "Set, " << q << "Flag)\n";
                enums << "    Q_FLAG(" << q << "Set)\n";
            } else {
                enums << "    Q_ENUM(" << q << "Value)\n";
            }
        }

        if (HeldAsText(p->Kind)) {
            accessors << "    QString get_" << q << "() const { return FShell.ReadText(" << published << "); }\n";
            accessors << "    void set_" << q << "(const QString& v) { FShell.WriteText(" << published << ", v); }\n";
        } else if (p->Kind == TPropKind::Set) {
            accessors << "    " << type << " get_" << q << "() const { return " << type
                      << "::fromInt(static_cast<int>(FShell.ReadNumber(" << published << "))); }\n";
            accessors << "    void set_" << q << "(" << type << " v) { FShell.WriteNumber(" << published
                      << ", v.toInt()); }\n";
        } else {
            // The same cast serves bool, int, qlonglong and the generated enums, since ReadNumber
            // hands each of them over as an int64_t.
            accessors << "    " << type << " get_" << q << "() const { return static_cast<" << type
                      << ">(FShell.ReadNumber(" << published << ")); }\n";
            accessors << "    void set_" << q << "(" << type << " v) { FShell.WriteNumber(" << published
                      << ", static_cast<int64_t>(v)); }\n";
        }
        if (p->Default) accessors << "    void reset_" << q << "() { FShell.Reset(" << published << "); }\n";
    }

    // In the generated class the base handles changeEvent first, because TShell::ChangeEvent
    // counts on the layer having followed the new parent. FShell is a member, so it is built after
    // the control it refers to and destroyed before it, which lets its destructor disconnect from
    // a control that still exists.
    h << "class " << name << " : public " << base << ", public ombreldesigner::IShellHost {\n"
      << "    Q_OBJECT\n"
      << props.str() << "\n"
      << "public:\n"
      << enums.str()
      << "    explicit " << name << "(QWidget* parent = nullptr);\n"
      << "    ombreldesigner::TShell& Shell() override { return FShell; }\n\n"
      << accessors.str() << "\n"
      << "protected:\n"
      << "    void changeEvent(QEvent* e) override {\n"
      << "        " << base << "::changeEvent(e);\n"
      << "        FShell.ChangeEvent(e);\n"
      << "    }\n\n"
      << "private:\n"
      << "    mutable ombreldesigner::TShell FShell{*this};\n"
      << "};\n\n";

    // The base gets no parent; Attach sets it in the constructor body. By then FShell exists and
    // the class's own changeEvent override is in force, so the parent change reaches the shell.
    cpp << name << "::" << name << "(QWidget* parent) : " << base << "(nullptr) { FShell.Attach(parent); }\n\n";
}

}  // namespace

// Register has to run before the registry is read, as it fills the pages and the list of classes
// without an icon. Classes are then matched with their C++ types, and after that the two files are
// written.
int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: ombrel_designer_shellgen HEADER SOURCE");
    ombrel::Register();
    const TDesignRegistry& registry = DesignRegistry();
    std::vector<const TClassInfo*> classes;
    for (const auto& page : registry.Pages)
        for (const TClassInfo* cls : page.Classes) classes.push_back(cls);
    for (const TClassInfo* cls : registry.NoIcon) classes.push_back(cls);

    std::vector<TClassOut> out;
    std::set<const TClassInfo*> seen;
    for (const TClassInfo* cls : classes) {
        // A class listed on several pages, or on a page and in NoIcon, is written once, at its
        // first place. A second definition would break the generated header.
        if (!cls || !seen.insert(cls).second) continue;
        const TControlType* type = nullptr;
        for (const TControlType& t : ControlTypes)
            if (cls->Name == t.Name) type = &t;
        // This check and the next run before the output files are opened, so a class that fails
        // here leaves earlier output as it was.
        if (!type) Fail(cls->Name + " is registered for the designer but ControlTypes.h names no C++ class for it");
        if (!cls->InheritsFrom(ControlClass())) Fail(cls->Name + " is no control: Designer holds widgets only");
        out.push_back({cls, type});
    }

    // Opening truncates both files. A path that cannot be opened is not reported here but by the
    // stream check at the end.
    std::ofstream h(argv[1]), cpp(argv[2]);
    h << "#pragma once\n"
      << "// Made by ombrel_designer_shellgen from the package's class descriptions; edits are lost.\n\n"
      << "#include <QFlags>\n#include <QObject>\n#include <QString>\n\n"
      << "#include \"ombrel/design/qtdesigner/Shell.h\"\n";
    // Several controls may be declared in one header, which is then included a single time.
    std::set<std::string> headers;
    for (const TClassOut& c : out)
        if (headers.insert(c.Type->Header).second) h << "#include \"" << c.Type->Header << "\"\n";
    h << "\nclass QEvent;\n\n";

    // The include name is fixed and does not follow the HEADER argument, so the header has to be
    // reachable as OmbrelShells.h when the source is compiled.
    cpp << "// Made by ombrel_designer_shellgen from the package's class descriptions; edits are lost.\n\n"
        << "#include \"OmbrelShells.h\"\n\n";
    for (const TClassOut& c : out) WriteClass(h, cpp, c);

    cpp << "namespace ombreldesigner {\n\n"
        << "QWidget* CreateShell(const std::string& className, QWidget* parent) {\n";
    // The leading colons are needed because CreateShell sits in ombreldesigner while the generated
    // classes are global. The comparison is exact, including case.
    for (const TClassOut& c : out)
        cpp << "    if (className == \"" << c.Info->Name << "\") return new ::" << c.Info->Name << "(parent);\n";
    cpp << "    return nullptr;\n}\n\n}  // namespace ombreldesigner\n";
    // Closing flushes what is still buffered, so a write error that shows up this late is caught
    // by the check below too.
    h.close();
    cpp.close();
    if (!h || !cpp) Fail("cannot write the output files");
    return 0;
}
