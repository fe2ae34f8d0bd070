/*
 * Mirrors a form's caption and visibility into its Qt window, and stores and finds event handlers
 * under one lower-cased key.
 */
#include "ombrel/platform/widgets/Form.h"

#include "ombrel/platform/core/Text.h"

namespace vcl {

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
    FTopLevel = true;
    FVisible = false;
    SetBounds(0, 0, 400, 300);
}

TForm::~TForm() = default;

void TForm::setVisible(bool visible) {
    // Set before the base call, so that code running inside it already sees the new value.
    FVisible = visible;
    TCustomControl::setVisible(visible);
}

void TForm::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::RegisterHandler(const std::string& name, TNotifyEvent::THandler handler) {
    // Registering "ButtonClick", then "BUTTONCLICK", leaves one entry, "buttonclick", whose event
    // carries the later spelling.
    FHandlers[LowerCase(name)] = TNotifyEvent(std::move(handler), name);
}

TNotifyEvent TForm::FindHandler(const std::string& name) const {
    const auto it = FHandlers.find(LowerCase(name));
    return it == FHandlers.end() ? TNotifyEvent() : it->second;
}

}  // namespace vcl
