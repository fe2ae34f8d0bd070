// The Qt side of making a control: a Qt parent given to the constructor, and Name following
// objectName for controls made that way.

#include <QtDebug>
#include <exception>

#include "ombrel/platform/widgets/Control.h"

namespace vcl {

void TControl::TakeQtParent(QWidget* parent) {
    connect(this, &QObject::objectNameChanged, this, [this](const QString& qname) {
        const std::string name = qname.toStdString();
        if (name == Name() || Destroying()) return;
        try {
            SetName(name);
        } catch (const std::exception& e) {
            qWarning("Ombrel: %s keeps the name '%s': %s", ClassName(), Name().c_str(), e.what());
        }
    });
    if (auto* container = dynamic_cast<TWinControl*>(parent)) SetParent(container);
    else if (parent) QWidget::setParent(parent);
}

}  // namespace vcl
