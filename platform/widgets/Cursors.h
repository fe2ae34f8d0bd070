#pragma once
// The one table of the layer's mouse pointer shapes: each cursor's number, its name in form
// files and the Qt shape it shows. crDefault shows the parent's (no shape of its own).

#include <Qt>
#include <optional>
#include <vector>

namespace vcl {

using TCursor = int;

struct TCursorEntry {
    const char* Name;
    TCursor Value;
    std::optional<Qt::CursorShape> Shape;  // none for crDefault
};

const std::vector<TCursorEntry>& CursorTable();
// The Qt shape of a cursor; none for crDefault and for numbers the table does not hold.
std::optional<Qt::CursorShape> QtCursorShape(TCursor cursor);

}  // namespace vcl
