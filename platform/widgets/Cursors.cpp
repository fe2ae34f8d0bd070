/*
 * Keeps the cursor table in one function-local static and finds shapes by scanning it, so a new
 * row needs no other change here.
 */
#include "ombrel/platform/widgets/Cursors.h"

#include "ombrel/platform/widgets/Control.h"

namespace vcl {

const std::vector<TCursorEntry>& CursorTable() {
    // Built on the first call, so another file's static initialiser finds it filled too.
    static const std::vector<TCursorEntry> table = {
        {"crDefault", crDefault, std::nullopt},
        {"crNone", crNone, Qt::BlankCursor},
        {"crArrow", crArrow, Qt::ArrowCursor},
        {"crCross", crCross, Qt::CrossCursor},
        {"crIBeam", crIBeam, Qt::IBeamCursor},
        {"crSizeNESW", crSizeNESW, Qt::SizeBDiagCursor},
        {"crSizeNS", crSizeNS, Qt::SizeVerCursor},
        {"crSizeNWSE", crSizeNWSE, Qt::SizeFDiagCursor},
        {"crSizeWE", crSizeWE, Qt::SizeHorCursor},
        {"crUpArrow", crUpArrow, Qt::UpArrowCursor},
        {"crHourGlass", crHourGlass, Qt::WaitCursor},
        {"crNo", crNo, Qt::ForbiddenCursor},
        {"crHandPoint", crHandPoint, Qt::PointingHandCursor},
        {"crSizeAll", crSizeAll, Qt::SizeAllCursor},
    };
    return table;
}

std::optional<Qt::CursorShape> QtCursorShape(TCursor cursor) {
    // The first match wins: crSizeNESW stops at the sixth row.
    for (const TCursorEntry& entry : CursorTable())
        if (entry.Value == cursor) return entry.Shape;
    // Looks the same to callers as crDefault, whose own row returns an empty Shape.
    return std::nullopt;
}

}  // namespace vcl
