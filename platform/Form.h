#pragma once
// TForm: a top-level window that owns the components placed on it and lays out its aligned
// children (an alLeft child is docked to the left edge at full client height, and docked
// again whenever the window is resized).

#include <string>

#include "platform/CustomControl.h"

namespace vcl {

class TForm : public TCustomControl {
public:
    // A new form is hidden, 400 × 300 client pixels, coloured clBtnFace.
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    const TClassInfo* ClassType() const override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    IDesignerHook* DesignerHook() const override { return FDesigner; }
    // In design mode the hook sees mouse input that the controls do not claim.
    void SetDesignerHook(IDesignerHook* designer) { FDesigner = designer; }

private:
    std::string FCaption;
    IDesignerHook* FDesigner = nullptr;
};

}  // namespace vcl
