#pragma once
// Text form files: writing a form (the root component, its stored properties and the
// components stored inside it) and reading one back into a form.
//
//   object Form1: TForm
//     Caption = 'Hello'
//     object Ombrel1: TOmbrel
//       Images = ImageList1
//       object Mail: TOmbrelGroup
//         Caption = 'Mail'
//       end
//     end
//   end
//
// Values: integers (decimal, or $hex), 'strings' ('' for a quote, #n for a character code,
// pieces joined by +), identifiers (enumerations, booleans, colours, component references,
// handler names), [sets] and {hex} binary blocks. A dotted name sets a sub-property.

#include <stdexcept>
#include <string>

namespace vcl {

class TComponent;

// A form file that cannot be read: where (1-based line and column) and what was expected.
class EFormError : public std::runtime_error {
public:
    EFormError(std::string file, int line, int column, const std::string& message);
    const std::string& File() const { return FFile; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    // The message without the position.
    const std::string& Message() const { return FMessage; }

private:
    std::string FFile;
    int FLine, FColumn;
    std::string FMessage;
};

// Writes the root and everything stored inside it. Throws EComponentError for a component
// whose class has no description, and for a value no form file could hold (a text beyond the
// parser's limits, a handler name that is no identifier), rather than write an unreadable file.
std::string WriteForm(TComponent& root);
void SaveFormToFile(TComponent& root, const std::string& path);

// Reads a form file into root: the root's own stored properties, then its components, built
// in stored order, owned by root; references are resolved when everything has been read.
// On any error throws EFormError and leaves root exactly as it was: nothing that the read
// created survives, and every published property of root and of the components it owns is
// back (FormSnapshot.h). `fileName` only labels error messages.
void ReadForm(TComponent& root, const std::string& text, const std::string& fileName = "<form>");
void LoadFormFromFile(TComponent& root, const std::string& path);

}  // namespace vcl
