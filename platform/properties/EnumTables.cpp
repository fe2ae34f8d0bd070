// The one table of names of each of the layer's enumerations; the codecs, the class
// descriptions and the Qt Designer plugin's Q_ENUMs all come from these.

#include "ombrel/platform/graphics/Graphics.h"
#include "ombrel/platform/properties/Published.h"
#include "ombrel/platform/widgets/Control.h"
#include "ombrel/platform/widgets/Cursors.h"

namespace vcl {

// Built on the first call and kept for the program's life, like the other tables here, so codecs
// may hold references to it. TBooleanCodec::Encode indexes it by value, so the order matters.
const TEnumNames& BooleanNames() {
    static const TEnumNames names = {{"False", 0}, {"True", 1}};
    return names;
}

// Names are paired with the enumerators themselves, so renumbering the enumeration needs no change
// here; a new enumerator does need its own entry.
const TEnumNames& AlignNames() {
    static const TEnumNames names = {{"alNone", int(alNone)}, {"alTop", int(alTop)},     {"alBottom", int(alBottom)},
                                     {"alLeft", int(alLeft)}, {"alRight", int(alRight)}, {"alClient", int(alClient)}};
    return names;
}

// A TSetCodec over this table shifts 1 by each value and writes the names in this order, whatever
// order the set was read in.
const TEnumNames& AnchorNames() {
    static const TEnumNames names = {
        {"akLeft", int(akLeft)}, {"akTop", int(akTop)}, {"akRight", int(akRight)}, {"akBottom", int(akBottom)}};
    return names;
}

const TEnumNames& FontStyleNames() {
    static const TEnumNames names = {{"fsBold", int(fsBold)},
                                     {"fsItalic", int(fsItalic)},
                                     {"fsUnderline", int(fsUnderline)},
                                     {"fsStrikeOut", int(fsStrikeOut)}};
    return names;
}

// From the cursor table, which also holds each cursor's Qt shape.
const TEnumNames& CursorNames() {
    // The lambda runs once, so the names are a copy of CursorTable() as it stood at the first
    // call.
    static const TEnumNames names = [] {
        TEnumNames n;
        for (const TCursorEntry& entry : CursorTable()) n.emplace_back(entry.Name, entry.Value);
        return n;
    }();
    return names;
}

// Values are the colours' 32 bits held as int, so those with the top bit set are negative;
// TColorCodec casts to int before searching.
const TEnumNames& ColorNames() {
    static const TEnumNames names = [] {
        TEnumNames n = {{"clBlack", int(clBlack)},   {"clMaroon", int(clMaroon)}, {"clGreen", int(clGreen)},
                        {"clOlive", int(clOlive)},   {"clNavy", int(clNavy)},     {"clPurple", int(clPurple)},
                        {"clTeal", int(clTeal)},     {"clGray", int(clGray)},     {"clSilver", int(clSilver)},
                        {"clRed", int(clRed)},       {"clLime", int(clLime)},     {"clYellow", int(clYellow)},
                        {"clBlue", int(clBlue)},     {"clFuchsia", int(clFuchsia)}, {"clAqua", int(clAqua)},
                        {"clWhite", int(clWhite)}};
        // The system colours by index, as the platform numbers them.
        const char* system[] = {"clScrollBar",     "clBackground",     "clActiveCaption",    "clInactiveCaption",
                                "clMenu",          "clWindow",         "clWindowFrame",      "clMenuText",
                                "clWindowText",    "clCaptionText",    "clActiveBorder",     "clInactiveBorder",
                                "clAppWorkSpace",  "clHighlight",      "clHighlightText",    "clBtnFace",
                                "clBtnShadow",     "clGrayText",       "clBtnText",          "clInactiveCaptionText",
                                "clBtnHighlight",  "cl3DDkShadow",     "cl3DLight",          "clInfoText",
                                "clInfoBk"};
        // The position in the array is the system colour's index: clBtnFace, the sixteenth name,
        // becomes clSystemColor | 15. Inserting or reordering names would shift the value of those
        // that follow.
        for (unsigned i = 0; i < sizeof system / sizeof *system; ++i)
            n.emplace_back(system[i], static_cast<int>(clSystemColor | i));
        return n;
    }();
    return names;
}

}  // namespace vcl
