#include "ombrel/design/qtdesigner/Plugin.h"

#include <QBuffer>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtEndian>
#include <memory>
#include <set>

#include "ombrel/design/Register.h"
#include "ombrel/design/Resources.h"
#include "ombrel/design/qtdesigner/ContainerVerbs.h"
#include "ombrel/design/qtdesigner/DesignedOrder.h"
#include "ombrel/design/qtdesigner/Shell.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/design/DesignIntf.h"
#include "ombrel/platform/design/DesignedPlacement.h"

namespace ombreldesigner {

using namespace vcl;

namespace {

// The palette bitmap is a device-independent bitmap without its file header; with one in
// front it reads as a BMP file.
QIcon PaletteIcon(const std::string& className) {
    // The resource is named after the class (resource names compare without case).
    const std::span<const uint8_t> dib = ombrel::FindResource(className);
    if (dib.size() < 40) return {};
    const uint32_t headerSize = qFromLittleEndian<uint32_t>(dib.data());
    const uint16_t bitCount = qFromLittleEndian<uint16_t>(dib.data() + 14);
    uint32_t colours = qFromLittleEndian<uint32_t>(dib.data() + 32);
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    const uint32_t bitsOffset = 14 + headerSize + 4 * colours;
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(14 + dib.size()), file.data() + 2);
    qToLittleEndian<uint32_t>(bitsOffset, file.data() + 10);
    file.append(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
    QImage image;
    if (!image.loadFromData(file, "BMP")) return {};
    return QIcon(QPixmap::fromImage(image));
}

QString Description() {
    const std::span<const uint8_t> bytes = ombrel::FindResource("DESCRIPTION");
    QString text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    return text;
}

}  // namespace

QString DesignerBaseName(const std::string& className) {
    QString name = QString::fromStdString(className);
    if (name.size() > 1 && name[0] == u'T' && name[1].isUpper()) name.remove(0, 1);
    if (!name.isEmpty()) name[0] = name[0].toLower();
    return name;
}

// ---- TWidgetEntry ----------------------------------------------------------------------

TWidgetEntry::TWidgetEntry(TComponentClass cls, QString page, QObject* parent)
    : QObject(parent), FClass(cls), FPage(std::move(page)) {
    // What a class's controls are like comes from one of them, made without an owner.
    if (FClass->Create) {
        std::unique_ptr<TComponent> prototype(FClass->Create(nullptr));
        if (auto* control = dynamic_cast<TControl*>(prototype.get())) {
            FContainer = TakesDesignedControls(*control);
            FWidth = control->Width();
            FHeight = control->Height();
        }
    }
}

QString TWidgetEntry::name() const { return QString::fromStdString(FClass->Name); }
QString TWidgetEntry::group() const { return FPage.isEmpty() ? QString::fromLatin1(InvisibleGroup) : FPage; }

QString TWidgetEntry::toolTip() const {
    const QString description = Description();
    return description.isEmpty() ? name() : name() + QStringLiteral(" (") + description + QStringLiteral(")");
}

QString TWidgetEntry::whatsThis() const { return toolTip(); }
// What uic-generated code includes: the classes under the names Designer gives them.
QString TWidgetEntry::includeFile() const { return QStringLiteral("ombrel/UiForms.h"); }

QIcon TWidgetEntry::icon() const {
    // Classes without a palette icon have none here either.
    return FPage.isEmpty() ? QIcon() : PaletteIcon(FClass->Name);
}

QWidget* TWidgetEntry::createWidget(QWidget* parent) { return CreateShell(FClass->Name, parent); }

void TWidgetEntry::initialize(QDesignerFormEditorInterface* core) {
    InstallExtensions(core);
    FollowDesignedOrder(core);
    OfferContainerVerbs(core);
    TShell::Designed = [](QWidget* w) { return QDesignerFormWindowInterface::findFormWindow(w) != nullptr; };
    FCore = core;
}

QString TWidgetEntry::domXml() const {
    QString xml = QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">").arg(name(), DesignerBaseName(FClass->Name));
    if (FWidth > 0 && FHeight > 0)
        xml += QStringLiteral("<property name=\"geometry\"><rect><x>0</x><y>0</y><width>%1</width><height>%2</height>"
                              "</rect></property>")
                   .arg(FWidth)
                   .arg(FHeight);
    xml += QStringLiteral("</widget>");
    // Text that names something (a colour, a group, a font face) is no text to translate.
    QString untranslated;
    for (const TPropInfo* p : FClass->AllProperties())
        if (IsQtProperty(*p) && NamesSomething(*p))
            untranslated += QStringLiteral("<stringpropertyspecification name=\"%1\" notr=\"true\" type=\"singleline\"/>")
                                .arg(QString::fromStdString(QtPropertyName(p->Name)));
    if (!untranslated.isEmpty())
        xml += QStringLiteral("<customwidgets><customwidget><class>%1</class><propertyspecifications>%2"
                              "</propertyspecifications></customwidget></customwidgets>")
                   .arg(name(), untranslated);
    xml += QStringLiteral("</ui>");
    return xml;
}

// ---- TOmbrelDesignerPlugin -------------------------------------------------------------

TOmbrelDesignerPlugin::TOmbrelDesignerPlugin(QObject* parent) : QObject(parent) {
    static bool registered = false;
    if (!registered) {
        ombrel::Register();
        registered = true;
    }
    // The registry may hold a class more than once (Register called again by the
    // application); each class gets one entry, the first place it was registered in.
    std::set<TComponentClass> seen;
    const TDesignRegistry& registry = DesignRegistry();
    for (const auto& page : registry.Pages)
        for (TComponentClass cls : page.Classes)
            if (cls && seen.insert(cls).second)
                FEntries.append(new TWidgetEntry(cls, QString::fromStdString(page.Name), this));
    for (TComponentClass cls : registry.NoIcon)
        if (cls && seen.insert(cls).second) FEntries.append(new TWidgetEntry(cls, QString(), this));
    // A registered class without a Qt class of its own would only give Designer widgets it
    // cannot name; such classes are left out.
    for (qsizetype i = FEntries.size() - 1; i >= 0; --i) {
        auto* entry = static_cast<TWidgetEntry*>(FEntries[i]);
        std::unique_ptr<QWidget> probe(CreateShell(entry->Class()->Name, nullptr));
        if (!probe) {
            qWarning("Ombrel designer plugin: no Qt class for %s", entry->Class()->Name.c_str());
            delete entry;
            FEntries.removeAt(i);
        }
    }
}

QList<QDesignerCustomWidgetInterface*> TOmbrelDesignerPlugin::customWidgets() const { return FEntries; }

}  // namespace ombreldesigner
