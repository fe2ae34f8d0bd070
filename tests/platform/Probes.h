#pragma once
// Recording controls and components for the platform tests: each writes what reaches it into a
// shared journal, so a test can compare the exact sequence of notifications.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ombrel/platform/widgets/CustomControl.h"

namespace vcl {
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace vcl

namespace platform_tests {

using Journal = std::vector<std::string>;

inline std::string NameOf(const vcl::TComponent* component) {
    if (!component) return "nil";
    return component->Name().empty() ? std::string("?") : component->Name();
}

// A plain component that records the notifications it is told.
class TRecorder : public vcl::TComponent {
public:
    TRecorder(vcl::TComponent* owner, Journal* journal, const std::string& name = {})
        : TComponent(owner), FJournal(journal) {
        if (!name.empty()) SetName(name);
    }
    ~TRecorder() override {
        if (FJournal) FJournal->push_back(NameOf(this) + " destructor");
    }
    const char* ClassName() const override { return "TRecorder"; }

    // Called from Notification with opRemove, after it was recorded.
    std::function<void(vcl::TComponent*)> OnRemove;

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    Journal* FJournal;
};

// A windowed control with a surface that records messages, notifications and mouse handlers.
class TProbe : public vcl::TCustomControl {
public:
    TProbe(vcl::TComponent* owner, Journal* journal, const std::string& name = {})
        : TCustomControl(owner), FJournal(journal) {
        if (!name.empty()) SetName(name);
    }
    ~TProbe() override { Note("destructor"); }
    const char* ClassName() const override { return "TProbe"; }

    void SetBounds(int left, int top, int width, int height) override {
        ++SetBoundsCalls;
        TCustomControl::SetBounds(left, top, width, height);
    }
    void WndProc(vcl::TMessage& message) override;

    // What CM_DESIGNHITTEST answers.
    intptr_t DesignHitTest = 0;
    // When set, MouseUp does not call the inherited handler (as the image button does).
    bool ReplaceMouseUp = false;
    bool RecordMoves = true;
    int SetBoundsCalls = 0;
    std::function<void(vcl::TComponent*)> OnRemove;

    void Note(const std::string& what) {
        if (FJournal) FJournal->push_back(NameOf(this) + " " + what);
    }

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
    Journal* FJournal;
};

// A probe of another class, to show that receivers can tell classes apart.
class TOtherProbe : public TProbe {
public:
    using TProbe::TProbe;
    const char* ClassName() const override { return "TOtherProbe"; }
};

std::string ButtonName(vcl::TMouseButton button);

}  // namespace platform_tests
