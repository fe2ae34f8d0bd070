#include "ombrel/uiloader/UiLoader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QIODevice>
#include <exception>
#include <memory>

#include "ombrel/control/Published.h"
#include "ombrel/platform/properties/Published.h"
#include "ombrel/platform/widgets/Control.h"

namespace ombrel {

using namespace vcl;

namespace {

// A control class of the layer's registry: what Designer names the class, or its C++ name.
TComponentClass ControlClassNamed(const QString& className) {
    QString name = className;
    for (const char* space : {"ombrel::", "vcl::"})
        if (name.startsWith(QLatin1String(space))) name.remove(0, static_cast<qsizetype>(qstrlen(space)));
    TComponentClass cls = FindClass(name.toStdString());
    if (!cls || !cls->Create || !cls->InheritsFrom(ControlClass())) return nullptr;
    return cls;
}

// Designer writes a set of the bar's classes with the scope it knows them by
// (<set>TOmbrel::akLeft|TOmbrel::akTop</set>); the library's classes hold those sets under their
// C++ scope, which Qt's reader compares, so the scope of a control class is dropped.
QByteArray UnscopedSets(const QByteArray& ui) {
    static const QRegularExpression set(QStringLiteral("<set>([^<]*)</set>"));
    QString text = QString::fromUtf8(ui);
    QString out;
    qsizetype from = 0;
    bool changed = false;
    for (const QRegularExpressionMatch& m : set.globalMatch(text)) {
        QStringList keys = m.captured(1).split(QLatin1Char('|'));
        for (QString& key : keys) {
            const qsizetype colons = key.lastIndexOf(QLatin1String("::"));
            if (colons > 0 && ControlClassNamed(key.left(colons).trimmed())) {
                key = key.mid(colons + 2);
                changed = true;
            }
        }
        out += QStringView(text).mid(from, m.capturedStart(1) - from);
        out += keys.join(QLatin1Char('|'));
        from = m.capturedEnd(1);
    }
    if (!changed) return ui;
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

QString Failure(const QString& className, const QString& name, const QString& why = {}) {
    QString text = QStringLiteral("cannot create a widget of class '%1' (object '%2')").arg(className, name);
    if (!why.isEmpty()) text += QStringLiteral(": ") + why;
    return text;
}

}  // namespace

TUiLoader::TUiLoader(QObject* parent) : QUiLoader(parent) { RegisterOmbrelClasses(); }

QWidget* TUiLoader::CreateControl(const QString& className, QWidget* parent, const QString& name) {
    TComponentClass cls = ControlClassNamed(className);
    if (!cls) return nullptr;
    std::unique_ptr<TComponent> made(cls->Create(nullptr));
    auto* control = dynamic_cast<TControl*>(made.get());
    if (!control) return nullptr;
    try {
        // Named before it joins its container, so a bar waiting for its expanded group by name
        // finds it as it joins.
        control->SetName(name.toStdString());
        if (auto* container = dynamic_cast<TWinControl*>(parent)) control->SetParent(container);
        else if (parent) control->QWidget::setParent(parent);
    } catch (const std::exception& e) {
        FFailures << Failure(className, name, QString::fromUtf8(e.what()));
        return nullptr;
    }
    made.release();
    return control;
}

QWidget* TUiLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
    if (ControlClassNamed(className)) {
        QWidget* w = CreateControl(className, parent, name);
        if (!w && !FFailures.isEmpty()) return nullptr;
        if (!w) FFailures << Failure(className, name);
        return w;
    }
    // QUiLoader asks again, for the base class, only when it could not make the class itself.
    if (!FCreating.isNull()) {
        FFailures << Failure(FCreating, name, QStringLiteral("no such class is known"));
        return nullptr;
    }
    const qsizetype failures = FFailures.size();
    FCreating = className;
    QWidget* w = QUiLoader::createWidget(className, parent, name);
    FCreating = QString();
    if (!w && FFailures.size() == failures) FFailures << Failure(className, name, QStringLiteral("no such class is known"));
    return w;
}

QWidget* TUiLoader::Load(QIODevice* device, QWidget* parentWidget) {
    FFailures.clear();
    FError.clear();
    QByteArray ui = UnscopedSets(device->readAll());
    QBuffer buffer(&ui);
    buffer.open(QIODevice::ReadOnly);
    QWidget* form = load(&buffer, parentWidget);
    if (!FFailures.isEmpty()) {
        delete form;
        FError = FFailures.join(QLatin1Char('\n'));
        return nullptr;
    }
    if (!form) {
        FError = errorString().isEmpty() ? QStringLiteral("no form could be read") : errorString();
        return nullptr;
    }
    return form;
}

QWidget* TUiLoader::Load(const QString& fileName, QWidget* parentWidget) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        FError = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return nullptr;
    }
    // Designer writes the files a form names (a pixmap chosen with "Choose File...") relative
    // to the form's own folder.
    const QDir working = workingDirectory();
    setWorkingDirectory(QFileInfo(fileName).absoluteDir());
    QWidget* form = Load(&file, parentWidget);
    setWorkingDirectory(working);
    if (!form) FError = QStringLiteral("%1: %2").arg(fileName, FError);
    return form;
}

}  // namespace ombrel
