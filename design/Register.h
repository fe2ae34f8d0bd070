#pragma once
// The package's design-time entry point.

namespace ombrel {

// Puts TOmbrel on the "Samples" palette page, makes groups and buttons known to the designer
// (without palette icons) and to form files, and attaches the three component editors.
void Register();

}  // namespace ombrel

// The same entry point under a plain C name, for designers that load the package library and
// look it up by name.
extern "C" __attribute__((visibility("default"))) void Register();
