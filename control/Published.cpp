/*
 * Builds the property tables by which form files read and write the bar, its groups and its
 * buttons. Each class function fills one static TClassInfo on its first call and then returns that
 * object's address, so registration, property references and ClassType() share the same pointer.
 * The small helpers in the unnamed namespace describe inherited properties or decide whether a
 * value is stored, and the class functions append their results to Properties. The group also
 * replaces the Children function, which decides which child components are listed and in what
 * order.
 */
#include "ombrel/control/Published.h"

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/platform/widgets/Menus.h"

namespace ombrel {

using namespace vcl;
using namespace vcl::props;

namespace {

// The font is stored only while it is the control's own.
bool IsFontStored(TComponent& c) { return !static_cast<TControl&>(c).ParentFont(); }
// ShowHint is stored only while it is the control's own.
bool IsShowHintStored(TComponent& c) { return !static_cast<TControl&>(c).ParentShowHint(); }
// The stored test for Name: the property is published, but this test turns down storing it as a
// value.
bool Never(TComponent&) { return false; }

// The inherited properties that the classes publish again, unchanged.
TPropInfo NameProperty() { return String<TComponent>("Name", &TComponent::Name, &TComponent::SetName, Never); }
TPropInfo ParentFontProperty() { return Boolean<TControl>("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true); }
TPropInfo ParentShowHintProperty() {
    // The setters of these inherited properties are TControl's own, so a value read back takes the
    // same path as one set in code.
    return Boolean<TControl>("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
}
TPropInfo EnabledProperty() { return Boolean<TControl>("Enabled", &TControl::Enabled, &TControl::SetEnabled, true); }
TPropInfo PopupMenuProperty() {
    return Reference<TControl, TPopupMenu>("PopupMenu", PopupMenuClass(), &TControl::PopupMenu, &TControl::SetPopupMenu);
}

// Constraints.MaxHeight and the like: one field of the control's size constraints.
TPropInfo ConstraintProperty(const char* name, int TSizeConstraints::*field) {
    // The accessors capture the member pointer by value, because they stay in the class table long
    // after this function has returned.
    return Integer<TControl>(
        std::string("Constraints.") + name, [field](TControl& x) { return x.Constraints().*field; },
        [field](TControl& x, int v) {
            // SetConstraints takes the whole struct, so one field is changed in a copy. Setting
            // MinWidth to 50 while MaxHeight is 200 leaves the 200 in place.
            TSizeConstraints k = x.Constraints();
            k.*field = v;
            x.SetConstraints(k);
        },
        0);
}

}  // namespace

TComponentClass OmbrelClass() {
    // The lambda runs once, when the static is initialised; building the table again would append
    // each property a second time.
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TOmbrel>("TOmbrel", ControlClass());
        c.Properties.push_back(Enumeration<TControl, TAlign>("Align", AlignNames(), &TControl::Align, &TControl::SetAlign, alLeft));
        c.Properties.push_back(EnabledProperty());
        c.Properties.push_back(Boolean<TControl>("Visible", &TControl::Visible, &TControl::SetVisible, true));
        // No default is given here: whether ShowHint is stored depends on IsShowHintStored alone,
        // so a control's own false is not mistaken for an inherited one.
        c.Properties.push_back(
            Boolean<TControl>("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, std::nullopt, IsShowHintStored));
        c.Properties.push_back(PopupMenuProperty());
        // The set travels as a bit mask in both directions, and the default is the mask of akLeft
        // and akTop together.
        c.Properties.push_back(Set<TControl>(
            "Anchors", AnchorNames(), [](TControl& x) { return x.Anchors().Bits(); },
            [](TControl& x, uint32_t v) { x.SetAnchors(TAnchors::FromBits(v)); }, TAnchors{akLeft, akTop}.Bits()));
        c.Properties.push_back(ConstraintProperty("MaxHeight", &TSizeConstraints::MaxHeight));
        c.Properties.push_back(ConstraintProperty("MaxWidth", &TSizeConstraints::MaxWidth));
        c.Properties.push_back(ConstraintProperty("MinHeight", &TSizeConstraints::MinHeight));
        c.Properties.push_back(ConstraintProperty("MinWidth", &TSizeConstraints::MinWidth));
        AddFontProperties<TControl>(c, IsFontStored);
        c.Properties.push_back(Color<TControl>("Color", &TControl::Color, &TControl::SetColor, clInactiveCaption));
        c.Properties.push_back(
            Reference<TOmbrel, TImageList>("Images", ImageListClass(), &TOmbrel::Images, &TOmbrel::SetImages));
        // This asks for the group's table while the bar's own static is still being initialised.
        // The group's function must therefore not call OmbrelClass() in turn, as re-entering that
        // initialisation is undefined behaviour.
        c.Properties.push_back(Reference<TOmbrel, TOmbrelGroup>("ActiveGroup", OmbrelGroupClass(), &TOmbrel::ActiveGroup,
                                                                &TOmbrel::SetActive));
        return c;
    }();
    return &info;
}

TComponentClass OmbrelGroupClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TOmbrelGroup>("TOmbrelGroup", ControlClass());
        c.Properties.push_back(String<TOmbrelGroup>("Caption", &TOmbrelGroup::Caption, &TOmbrelGroup::SetCaption));
        c.Properties.push_back(NameProperty());
        AddFontProperties<TControl>(c, IsFontStored);
        c.Properties.push_back(EnabledProperty());
        c.Properties.push_back(ParentFontProperty());
        c.Properties.push_back(ParentShowHintProperty());
        // Buttons are stored in slot order, so that a re-sort (a button dragged to another
        // place) survives saving; other child controls follow in child order.
        c.Children = [](TComponent& self) {
            // The cast needs no check, since this function is installed in the group's table
            // alone.
            auto& group = static_cast<TOmbrelGroup&>(self);
            std::vector<TComponent*> out;
            for (int i = 0; i < group.ButtonCount(); ++i) out.push_back(group.GetButton(i));
            for (int i = 0; i < group.ControlCount(); ++i) {
                TControl* child = group.Controls(i);
                // Buttons are already in the result, and the cast test keeps them from being
                // listed twice; a child without an owner is left out. With children label, B2, B1
                // and slots B1, B2 the result is B1, B2, label.
                if (child->Owner() && !dynamic_cast<TOmbrelButton*>(child)) out.push_back(child);
            }
            return out;
        };
        return c;
    }();
    return &info;
}

TComponentClass OmbrelButtonClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TOmbrelButton>("TOmbrelButton", ControlClass());
        c.Properties.push_back(String<TOmbrelButton>("Caption", &TOmbrelButton::Caption, &TOmbrelButton::SetCaption));
        c.Properties.push_back(Integer<TOmbrelButton>("ImageIndex", &TOmbrelButton::ImageIndex, &TOmbrelButton::SetImage));
        c.Properties.push_back(NameProperty());
        c.Properties.push_back(String<TControl>("Hint", &TControl::Hint, &TControl::SetHint));
        AddFontProperties<TControl>(c, IsFontStored);
        c.Properties.push_back(ParentFontProperty());
        c.Properties.push_back(ParentShowHintProperty());
        c.Properties.push_back(Event<TControl>("OnClick", &TControl::OnClick));
        c.Properties.push_back(PopupMenuProperty());
        return c;
    }();
    return &info;
}

void RegisterOmbrelClasses() {
    // Asking for a class builds its table if nothing has done so yet, so no control has to exist
    // before this call.
    RegisterClass(OmbrelClass());
    RegisterClass(OmbrelGroupClass());
    RegisterClass(OmbrelButtonClass());
}

const TClassInfo* TOmbrel::ClassType() const { return OmbrelClass(); }
const TClassInfo* TOmbrelGroup::ClassType() const { return OmbrelGroupClass(); }
const TClassInfo* TOmbrelButton::ClassType() const { return OmbrelButtonClass(); }

}  // namespace ombrel
