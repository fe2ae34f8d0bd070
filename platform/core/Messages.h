#pragma once
// Messages dispatched by number through TControl::WndProc, and typed views of their parameters.

#include <cstdint>

namespace vcl {

class TControl;

struct TMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Window messages (their classic numbers).
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;

// The layer's own notifications.
constexpr uint32_t CM_BASE = 0xB000;
constexpr uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 20;    // 0xB014
constexpr uint32_t CM_DESIGNHITTEST = CM_BASE + 28; // 0xB01C
constexpr uint32_t CM_CONTROLCHANGE = CM_BASE + 54; // 0xB036

// WM_SIZE: WParam is the kind of change (always SIZE_RESTORED here); the new client size is
// passed whole, not packed, so that negative and large sizes survive.
constexpr intptr_t SIZE_RESTORED = 0;
struct TWMSize {
    TMessage& Message;
    int Width() const { return static_cast<int>(Message.WParam >> 32); }
    int Height() const { return static_cast<int>(Message.LParam); }
};
inline TMessage MakeSizeMessage(int width, int height) {
    return {WM_SIZE, static_cast<intptr_t>(static_cast<int64_t>(width) << 32), height, 0};
}

// WM_ERASEBKGND: WParam is the device context (the canvas handle) to erase on.
// CM_CONTROLCHANGE: WParam is the control, LParam is non-zero when it is being inserted.
struct TCMControlChange {
    TMessage& Message;
    TControl* Control() const { return reinterpret_cast<TControl*>(Message.WParam); }
    bool Inserting() const { return Message.LParam != 0; }
};

// Mouse messages and CM_DESIGNHITTEST: WParam holds the shift state bits, LParam the point,
// x in the low and y in the high 32 bits.
struct TWMMouse {
    TMessage& Message;
    uint32_t Keys() const { return static_cast<uint32_t>(Message.WParam); }
    int X() const { return static_cast<int32_t>(static_cast<uint64_t>(Message.LParam) & 0xFFFFFFFFu); }
    int Y() const { return static_cast<int32_t>(static_cast<uint64_t>(Message.LParam) >> 32); }
};
inline intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) |
                                 static_cast<uint32_t>(x));
}
using TCMDesignHitTest = TWMMouse;

}  // namespace vcl
