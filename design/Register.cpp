#include "design/Register.h"

#include "control/Published.h"
#include "design/Editors.h"
#include "platform/DesignIntf.h"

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

extern "C" void Register() { ombrel::Register(); }
