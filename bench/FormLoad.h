#pragma once
// The two files a form load reads, made once in memory for a shape of groups × buttons: our
// form file and the equivalent Qt Designer .ui of a QToolBox, with the icons or without.
// With icons, both sides decode the same eight icons from one PNG strip once per load: ours
// from the image list the form file holds, the peer from a strip it decodes and cuts into
// icons that it assigns to the buttons after QUiLoader built them (the .ui names each
// button's icon by index, in a dynamic property).

#include <QByteArray>
#include <QWidget>
#include <string>

#include <ombrel/Ombrel.h>

class QUiLoader;

namespace bench {

const std::string& LoadFormText(int groups, int buttons, bool icons);
const QByteArray& LoadUiText(int groups, int buttons, bool icons);

// Everything a load does on each side: a new form read from the text, or the .ui loaded
// (and, with icons, the strip decoded and the icons assigned) by a loader made beforehand, as
// an application keeps one. The caller owns the result.
vcl::TForm* LoadOurs(const std::string& text);
QWidget* LoadPeer(QUiLoader& loader, const QByteArray& ui, bool icons);

}  // namespace bench
