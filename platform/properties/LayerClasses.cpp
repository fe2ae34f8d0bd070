// The descriptions of the layer's own classes: what form files store of controls, forms,
// image lists and menus.

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "ombrel/platform/graphics/ImageList.h"
#include "ombrel/platform/properties/Published.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/widgets/Form.h"
#include "ombrel/platform/widgets/Menus.h"

namespace vcl {

namespace {

std::string SaveImageStrip(TImageList& list) {
    QImage strip(list.Width() * list.Count(), list.Height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < list.Count(); ++i) painter.drawImage(i * list.Width(), 0, list.Image(i));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Throws std::invalid_argument when the bytes are no picture the list's cells can come from.
void LoadImageStrip(TImageList& list, const std::string& bytes) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The strip is PNG by definition: a plugin that claims PNG is still asked, but the others
    // are not loaded just to be asked whether they read it.
    reader.setAutoDetectImageFormat(false);
    // The header's size is checked against Qt's limit before any pixel is decoded.
    const QSize size = reader.canRead() ? reader.size() : QSize();
    const qint64 limit = qint64{QImageReader::allocationLimit()} << 20;
    if (size.isValid() && limit > 0 && qint64{size.width()} * size.height() * 4 > limit)
        throw std::invalid_argument("the bitmap is too large: " + std::to_string(size.width()) + " x " +
                                    std::to_string(size.height()) + " pixels");
    QImage strip;
    if (!reader.read(&strip)) throw std::invalid_argument("the bitmap is not a PNG picture");
    if (strip.height() != list.Height() || strip.width() % list.Width() != 0)
        throw std::invalid_argument("the bitmap does not divide into cells of the list's size");
    // The cells are kept premultiplied: the strip is converted once, not cell by cell.
    strip.convertTo(QImage::Format_ARGB32_Premultiplied);
    list.Clear();
    list.Reserve(strip.width() / list.Width());
    for (int x = 0; x < strip.width(); x += list.Width()) list.Add(strip.copy(x, 0, list.Width(), list.Height()));
}

}  // namespace

using namespace props;

TComponentClass ControlClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TControl>("TControl", ComponentClass(), false);
        c.Properties.push_back(Integer<TControl>("Left", &TControl::Left, &TControl::SetLeft));
        c.Properties.push_back(Integer<TControl>("Top", &TControl::Top, &TControl::SetTop));
        c.Properties.push_back(Integer<TControl>("Width", &TControl::Width, &TControl::SetWidth));
        c.Properties.push_back(Integer<TControl>("Height", &TControl::Height, &TControl::SetHeight));
        // Applications number cursors of their own, so any number is a cursor.
        c.Properties.push_back(Enumeration<TControl, TCursor>("Cursor", CursorNames(), &TControl::Cursor,
                                                              &TControl::SetCursor, crDefault, {}, true));
        c.Properties.push_back(String<TControl>("Hint", &TControl::Hint, &TControl::SetHint));
        c.Properties.push_back(Integer<TControl>("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0));
        // A control the form owns without a parent is stored among the form's components and
        // must not join the form when read.
        TPropInfo hasParent = Boolean<TControl>(
            "HasParent", [](TControl& x) { return x.Parent() != nullptr; },
            [](TControl& x, bool v) {
                if (!v) x.SetParent(nullptr);
            },
            true);
        hasParent.Placement = true;
        c.Properties.push_back(std::move(hasParent));
        // Child controls are stored inside their container, in child order; those without an
        // owner (parts a control makes for itself) are not stored.
        c.Children = [](TComponent& self) {
            std::vector<TComponent*> out;
            if (auto* container = dynamic_cast<TWinControl*>(&self))
                for (int i = 0; i < container->ControlCount(); ++i)
                    if (container->Controls(i)->Owner()) out.push_back(container->Controls(i));
            return out;
        };
        c.Accepts = [](const TClassInfo& child) { return child.InheritsFrom(ControlClass()); };
        c.AddChild = [](TComponent& parent, TComponent& child) {
            auto* container = dynamic_cast<TWinControl*>(&parent);
            auto* control = dynamic_cast<TControl*>(&child);
            if (container && control) control->SetParent(container);
        };
        return c;
    }();
    return &info;
}

TComponentClass FormClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TForm>("TForm", ControlClass());
        c.Properties.push_back(String<TForm>("Caption", &TForm::Caption, &TForm::SetCaption));
        c.Properties.push_back(Color<TForm>("Color", &TForm::Color, &TForm::SetColor, clBtnFace));
        // A form is a window of its own: it never stores whether it has a parent.
        TPropInfo hasParent = *ControlClass()->FindProperty("HasParent");
        hasParent.Stored = [](TComponent&) { return false; };
        c.Properties.push_back(std::move(hasParent));
        // The form holds whatever it owns: controls, image lists, menus.
        c.Accepts = [](const TClassInfo&) { return true; };
        c.FindHandler = [](TComponent& root, const std::string& name) {
            return static_cast<TForm&>(root).FindHandler(name);
        };
        c.OutermostOnly = true;
        return c;
    }();
    return &info;
}

TComponentClass ImageListClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TImageList>("TImageList", ComponentClass());
        c.Properties.push_back(Integer<TImageList>("Width", &TImageList::Width, &TImageList::SetWidth, 16));
        c.Properties.push_back(Integer<TImageList>("Height", &TImageList::Height, &TImageList::SetHeight, 16));
        // The images as one PNG strip, cells side by side.
        c.Properties.push_back(
            Binary<TImageList>("Bitmap", SaveImageStrip, LoadImageStrip, [](TComponent& x) {
                return static_cast<TImageList&>(x).Count() > 0;
            }));
        return c;
    }();
    return &info;
}

TComponentClass MenuItemClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TMenuItem>("TMenuItem", ComponentClass());
        c.Properties.push_back(String<TMenuItem>("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption));
        c.Properties.push_back(Boolean<TMenuItem>("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true));
        c.Properties.push_back(Event<TMenuItem>("OnClick", &TMenuItem::OnClick));
        return c;
    }();
    return &info;
}

TComponentClass PopupMenuClass() {
    static const TClassInfo info = [] {
        TClassInfo c = Describe<TPopupMenu>("TPopupMenu", ComponentClass());
        c.Children = [](TComponent& self) {
            auto& menu = static_cast<TPopupMenu&>(self);
            std::vector<TComponent*> out;
            for (int i = 0; i < menu.Count(); ++i)
                if (menu.Items(i)->Owner()) out.push_back(menu.Items(i));
            return out;
        };
        c.Accepts = [](const TClassInfo& child) { return child.InheritsFrom(MenuItemClass()); };
        c.AddChild = [](TComponent& parent, TComponent& child) {
            if (auto* item = dynamic_cast<TMenuItem*>(&child)) static_cast<TPopupMenu&>(parent).Add(item);
        };
        return c;
    }();
    return &info;
}

// Which description each of the layer's classes uses.
const TClassInfo* TMenuItem::ClassType() const { return MenuItemClass(); }
const TClassInfo* TControl::ClassType() const { return ControlClass(); }
const TClassInfo* TForm::ClassType() const { return FormClass(); }
const TClassInfo* TImageList::ClassType() const { return ImageListClass(); }
const TClassInfo* TPopupMenu::ClassType() const { return PopupMenuClass(); }

}  // namespace vcl
