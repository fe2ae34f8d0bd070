#pragma once
// The C++ class behind each class name that the package registers for the designer. The
// plugin's Qt classes derive from these; everything else about a class (where it is offered,
// its icon, its verbs, its properties) comes from the package at run time or from its
// descriptions when the plugin is built.

namespace ombreldesigner {

struct TControlType {
    const char* Name;    // the class name the package registers, also the Qt class name
    const char* Type;    // the C++ class
    const char* Header;  // where it is declared, as the package includes it
};

inline constexpr TControlType ControlTypes[] = {
    {"TOmbrel", "ombrel::TOmbrel", "ombrel/control/Ombrel.h"},
    {"TOmbrelGroup", "ombrel::TOmbrelGroup", "ombrel/control/OmbrelGroup.h"},
    {"TOmbrelButton", "ombrel::TOmbrelButton", "ombrel/control/OmbrelButton.h"},
};

}  // namespace ombreldesigner
