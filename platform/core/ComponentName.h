#pragma once
// The one rule for component names, shared by SetName, the form file parser and the Qt
// Designer plugin: an ASCII identifier (a letter or '_', then letters, digits and '_') of at
// most MaxNameLength characters. Names of classes, properties and handlers in form files
// follow the same rule, so whatever a form holds by name can be written and read again.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vcl {

constexpr std::size_t MaxNameLength = 255;

constexpr bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

constexpr bool IsValidName(std::string_view name) {
    return !name.empty() && name.size() <= MaxNameLength && IsNameStart(name[0]) &&
           std::all_of(name.begin(), name.end(), IsNameChar);
}

}  // namespace vcl
