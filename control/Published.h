#pragma once
// The published interface of the bar, its groups and its buttons: what form files hold of
// them and through which setters stored values come back.

#include "ombrel/platform/properties/Published.h"

namespace ombrel {

vcl::TComponentClass OmbrelClass();
vcl::TComponentClass OmbrelGroupClass();
vcl::TComponentClass OmbrelButtonClass();

// Makes the three classes known to the form reader, for applications that load forms
// holding side bars (the designer gets them through Register).
void RegisterOmbrelClasses();

}  // namespace ombrel
