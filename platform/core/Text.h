#pragma once
// Names in the class library compare without regard to ASCII case: component names, class and
// property names, handler names, resource names, form file keywords.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace vcl {

inline char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

inline std::string LowerCase(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The same comparison without allocating or calling into the C library, for the lookups made
// for every value a form load reads and every component name an owner checks.
constexpr char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

}  // namespace vcl
