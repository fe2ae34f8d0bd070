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
bool Never(TComponent&) { return false; }

template <class T>
TPropInfo NameProperty() {
    return String<T>("Name", [](T& x) { return x.Name(); }, [](T& x, const std::string& v) { x.SetName(v); }, Never);
}

template <class T>
TPropInfo ParentFontProperty() {
    return Boolean<T>(
        "ParentFont", [](T& x) { return x.ParentFont(); }, [](T& x, bool v) { x.SetParentFont(v); }, true);
}

template <class T>
TPropInfo ParentShowHintProperty() {
    return Boolean<T>(
        "ParentShowHint", [](T& x) { return x.ParentShowHint(); }, [](T& x, bool v) { x.SetParentShowHint(v); }, true);
}

template <class T>
TPropInfo EnabledProperty() {
    return Boolean<T>(
        "Enabled", [](T& x) { return x.Enabled(); }, [](T& x, bool v) { x.SetEnabled(v); }, true);
}

template <class T>
TPropInfo PopupMenuProperty() {
    return Reference<T, TPopupMenu>(
        "PopupMenu", PopupMenuClass(), [](T& x) { return x.PopupMenu(); },
        [](T& x, TPopupMenu* m) { x.SetPopupMenu(m); });
}

}  // namespace

TComponentClass OmbrelClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TOmbrel>("TOmbrel", ControlClass());
        c.Properties.push_back(Enumeration<TOmbrel, TAlign>(
            "Align", AlignNames(), [](TOmbrel& x) { return x.Align(); }, [](TOmbrel& x, TAlign v) { x.SetAlign(v); },
            alLeft));
        c.Properties.push_back(EnabledProperty<TOmbrel>());
        c.Properties.push_back(Boolean<TOmbrel>(
            "Visible", [](TOmbrel& x) { return x.Visible(); }, [](TOmbrel& x, bool v) { x.SetVisible(v); }, true));
        c.Properties.push_back(Boolean<TOmbrel>(
            "ShowHint", [](TOmbrel& x) { return x.ShowHint(); }, [](TOmbrel& x, bool v) { x.SetShowHint(v); },
            std::nullopt, IsShowHintStored));
        c.Properties.push_back(PopupMenuProperty<TOmbrel>());
        c.Properties.push_back(Set<TOmbrel>(
            "Anchors", AnchorNames(), [](TOmbrel& x) { return x.Anchors().Bits(); },
            [](TOmbrel& x, uint32_t v) { x.SetAnchors(TAnchors::FromBits(v)); }, TAnchors{akLeft, akTop}.Bits()));
        const auto constraint = [&c](const char* name, int TSizeConstraints::*field) {
            c.Properties.push_back(Integer<TOmbrel>(
                std::string("Constraints.") + name, [field](TOmbrel& x) { return x.Constraints().*field; },
                [field](TOmbrel& x, int v) {
                    TSizeConstraints k = x.Constraints();
                    k.*field = v;
                    x.SetConstraints(k);
                },
                0));
        };
        constraint("MaxHeight", &TSizeConstraints::MaxHeight);
        constraint("MaxWidth", &TSizeConstraints::MaxWidth);
        constraint("MinHeight", &TSizeConstraints::MinHeight);
        constraint("MinWidth", &TSizeConstraints::MinWidth);
        AddFontProperties<TOmbrel>(c, IsFontStored);
        c.Properties.push_back(Color<TOmbrel>(
            "Color", [](TOmbrel& x) { return x.Color(); }, [](TOmbrel& x, uint32_t v) { x.SetColor(v); },
            clInactiveCaption));
        c.Properties.push_back(Reference<TOmbrel, TImageList>(
            "Images", ImageListClass(), [](TOmbrel& x) { return x.Images(); },
            [](TOmbrel& x, TImageList* list) { x.SetImages(list); }));
        c.Properties.push_back(Reference<TOmbrel, TOmbrelGroup>(
            "ActiveGroup", OmbrelGroupClass(), [](TOmbrel& x) { return x.ActiveGroup(); },
            [](TOmbrel& x, TOmbrelGroup* g) { x.SetActive(g); }));
        return c;
    }();
    return &info;
}

TComponentClass OmbrelGroupClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TOmbrelGroup>("TOmbrelGroup", ControlClass());
        c.Properties.push_back(String<TOmbrelGroup>(
            "Caption", [](TOmbrelGroup& x) { return x.Caption(); },
            [](TOmbrelGroup& x, const std::string& v) { x.SetCaption(v); }));
        c.Properties.push_back(NameProperty<TOmbrelGroup>());
        AddFontProperties<TOmbrelGroup>(c, IsFontStored);
        c.Properties.push_back(EnabledProperty<TOmbrelGroup>());
        c.Properties.push_back(ParentFontProperty<TOmbrelGroup>());
        c.Properties.push_back(ParentShowHintProperty<TOmbrelGroup>());
        // Buttons are stored in slot order, so that a re-sort (a button dragged to another
        // place) survives saving; other child controls follow in child order.
        c.Children = [](TComponent& self) {
            auto& group = static_cast<TOmbrelGroup&>(self);
            std::vector<TComponent*> out;
            for (int i = 0; i < group.ButtonCount(); ++i) out.push_back(group.GetButton(i));
            for (int i = 0; i < group.ControlCount(); ++i) {
                TControl* child = group.Controls(i);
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
        c.Properties.push_back(String<TOmbrelButton>(
            "Caption", [](TOmbrelButton& x) { return x.Caption(); },
            [](TOmbrelButton& x, const std::string& v) { x.SetCaption(v); }));
        c.Properties.push_back(Integer<TOmbrelButton>(
            "ImageIndex", [](TOmbrelButton& x) { return x.ImageIndex(); },
            [](TOmbrelButton& x, int v) { x.SetImage(v); }));
        c.Properties.push_back(NameProperty<TOmbrelButton>());
        c.Properties.push_back(String<TOmbrelButton>(
            "Hint", [](TOmbrelButton& x) { return x.Hint(); },
            [](TOmbrelButton& x, const std::string& v) { x.SetHint(v); }));
        AddFontProperties<TOmbrelButton>(c, IsFontStored);
        c.Properties.push_back(ParentFontProperty<TOmbrelButton>());
        c.Properties.push_back(ParentShowHintProperty<TOmbrelButton>());
        c.Properties.push_back(Event<TOmbrelButton>(
            "OnClick", [](TOmbrelButton& x) { return x.OnClick; },
            [](TOmbrelButton& x, const TNotifyEvent& e) { x.OnClick = e; }));
        c.Properties.push_back(PopupMenuProperty<TOmbrelButton>());
        return c;
    }();
    return &info;
}

void RegisterOmbrelClasses() {
    RegisterClass(OmbrelClass());
    RegisterClass(OmbrelGroupClass());
    RegisterClass(OmbrelButtonClass());
}

const TClassInfo* TOmbrel::ClassType() const { return OmbrelClass(); }
const TClassInfo* TOmbrelGroup::ClassType() const { return OmbrelGroupClass(); }
const TClassInfo* TOmbrelButton::ClassType() const { return OmbrelButtonClass(); }

}  // namespace ombrel
