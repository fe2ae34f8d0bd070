#pragma once
// TUiLoader: loads .ui files (Qt Designer forms) that hold the side bar, without the Designer
// plugin and without any environment: the bar's classes are made by the package itself, every
// other class as QUiLoader makes it. A form naming a class that neither can make is an error
// that Load reports, naming the class, instead of a form with plain QWidgets in its place.
//
// Part of the library ombrel_uiloader (CMake target Ombrel::uiloader), built when Qt's UiTools
// is installed; it links Qt6::UiTools, which the library ombrel itself does not need.

#include <QString>
#include <QStringList>
#include <QUiLoader>

class QIODevice;

namespace ombrel {

class TUiLoader : public QUiLoader {
    Q_OBJECT

public:
    explicit TUiLoader(QObject* parent = nullptr);

    // The form, or nullptr when the file cannot be read, is no form, or names a class that
    // cannot be made; then nothing of it is kept and ErrorString() says why.
    QWidget* Load(QIODevice* device, QWidget* parentWidget = nullptr);
    // Reads the file names the form holds (pixmaps chosen as files in Designer) relative to the
    // form's folder, as Designer wrote them; the device form reads them relative to
    // workingDirectory().
    QWidget* Load(const QString& fileName, QWidget* parentWidget = nullptr);
    QString ErrorString() const { return FError; }

    // The bar's classes by the names Designer gives them (TOmbrel, TOmbrelGroup, TOmbrelButton)
    // or by their C++ names (ombrel::TOmbrel, ...); any other class through QUiLoader. A class
    // that cannot be made is noted for Load and gives no widget (QUiLoader's own stand-in of
    // the custom widget's base class included).
    QWidget* createWidget(const QString& className, QWidget* parent = nullptr, const QString& name = QString()) override;

private:
    QWidget* CreateControl(const QString& className, QWidget* parent, const QString& name);

    QStringList FFailures;  // what could not be made, as messages
    QString FCreating;      // the class QUiLoader is making now
    QString FError;
};

}  // namespace ombrel
