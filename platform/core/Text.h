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

}  // namespace vcl
