/*
 * Sets a new form up as a hidden top-level window and forwards its caption to the window title on
 * change.
 */
#include "platform/Form.h"

namespace vcl {

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
    FTopLevel = true;
    FVisible = false;
    SetBounds(0, 0, 400, 300);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    setWindowTitle(QString::fromStdString(caption));
}

}  // namespace vcl
