#pragma once
// The syntax of text form files: the tree of object blocks that the parser reads and the
// printer writes. Meaning (classes, properties) is the reader's and the writer's business.

#include <string>
#include <vector>

#include "ombrel/platform/properties/Published.h"

namespace vcl {

struct TFormPos {
    int Line = 1;
    int Column = 1;
};

struct TFormProperty {
    std::string Name;  // dotted for a sub-property
    TFormPos NamePos;
    TValue Value;
    TFormPos ValuePos;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    TFormPos NamePos, ClassPos;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Limits that keep hostile input from running away.
struct TFormLimits {
    static constexpr int MaxDepth = 64;                        // nested object blocks
    static constexpr size_t MaxString = 1 << 20;               // bytes in one string value
    static constexpr size_t MaxBinary = 16u << 20;             // bytes in one binary value
    static constexpr size_t MaxSetItems = 64;                  // elements of one set
    static constexpr size_t MaxText = 256u << 20;              // bytes of a whole file
};

// Parses one object block and nothing after it; throws EFormError naming line and column.
TFormObject ParseForm(const std::string& text, const std::string& fileName);
// Prints a tree in the form that ParseForm reads.
std::string PrintForm(const TFormObject& root);
// A value as it is written after "Name = ".
std::string PrintValue(const TValue& value, int indent);

}  // namespace vcl
