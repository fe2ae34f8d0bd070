/*
 * Hands the class tables and the component editors to the designer in one pass; the plain C
 * function only forwards to the namespaced one, so both entry points do the same.
 */
#include "ombrel/design/Register.h"

#include "ombrel/control/Published.h"
#include "ombrel/design/Editors.h"
#include "ombrel/platform/design/DesignIntf.h"

namespace ombrel {

void Register() {
    vcl::RegisterComponents("Samples", {OmbrelClass()});
    vcl::RegisterNoIcon({OmbrelGroupClass(), OmbrelButtonClass()});
    vcl::RegisterClasses({OmbrelGroupClass(), OmbrelButtonClass()});
    vcl::RegisterComponentEditor(OmbrelClass(), OmbrelEditorClass());
    vcl::RegisterComponentEditor(OmbrelGroupClass(), OmbrelGroupEditorClass());
    vcl::RegisterComponentEditor(OmbrelButtonClass(), OmbrelButtonEditorClass());
}

}  // namespace ombrel

// The qualification is needed: a plain Register() here would call itself.
extern "C" void Register() { ombrel::Register(); }
