#pragma once
// TForm: a top-level window that owns the components placed on it and lays out its aligned
// children (an alLeft child is docked to the left edge at full client height, and docked
// again whenever the window is resized).

#include <map>
#include <string>
#include <typeinfo>

#include "ombrel/platform/widgets/CustomControl.h"

namespace vcl {

class TForm : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ get_Caption WRITE set_Caption)

public:
    // A new form is hidden, 400 × 300 client pixels, coloured clBtnFace.
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    const TClassInfo* ClassType() const override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    QString get_Caption() const { return QString::fromStdString(FCaption); }
    void set_Caption(const QString& caption) { SetCaption(caption.toStdString()); }

    // The window shown or hidden from the Qt side (the user closing it, show(), hide()) sets
    // Visible to match, so that a closed form shows again with Show().
    void setVisible(bool visible) override;

    IDesignerHook* DesignerHook() const override { return FDesigner; }
    // In design mode the hook sees mouse input that the controls do not claim.
    void SetDesignerHook(IDesignerHook* designer) { FDesigner = designer; }

    // Handlers that form files name in their event properties (OnClick = ButtonClick), to be
    // registered before the form is read. Names compare without regard to ASCII case; a
    // handler registered again under a name replaces the earlier one.
    void RegisterHandler(const std::string& name, TNotifyEvent::THandler handler);
    // The handler under that name, carrying the name; not assigned when none is registered.
    TNotifyEvent FindHandler(const std::string& name) const;

protected:
    // A plain form shows only its colour where its controls leave it. A form class of an
    // application's own may erase or paint in its WndProc, so it keeps the whole paint cycle.
    bool PaintsOnlyColor() const override { return typeid(*this) == typeid(TForm); }

private:
    std::map<std::string, TNotifyEvent> FHandlers;  // by lower-case name
    std::string FCaption;
    IDesignerHook* FDesigner = nullptr;
};

}  // namespace vcl
