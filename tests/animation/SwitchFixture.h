#pragma once
// Builds side bars the way an application does and records every frame of a group switch.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <ombrel/Ombrel.h>

namespace animation_test {

struct Bounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
inline void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "(" << b.Left << ", " << b.Top << ") " << b.Width << "x" << b.Height;
}
inline Bounds BoundsOf(const vcl::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// What one frame left behind, read at the end of its message processing.
struct Frame {
    std::vector<Bounds> Groups;      // the groups the recorder was given, in that order
    std::vector<bool> Sliding;
    bool Updating = false;
    bool Scrolling = false;
    ombrel::TOmbrelGroup* Active = nullptr;
};

// Hooks Application->OnMessagesProcessed for its lifetime. The hook sees the index of the
// frame just recorded and may change anything (post presses, resize, destroy).
class FrameRecorder {
public:
    FrameRecorder(ombrel::TOmbrel* bar, std::vector<ombrel::TOmbrelGroup*> groups)
        : FBar(bar), FGroups(std::move(groups)) {
        for (auto* g : FGroups) FAlive.emplace_back(g);
        vcl::Application->OnMessagesProcessed = [this] { Record(); };
    }
    ~FrameRecorder() { vcl::Application->OnMessagesProcessed = nullptr; }
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    std::function<void(int frame)> OnFrame;
    const std::vector<Frame>& Frames() const { return FFrames; }

private:
    void Record() {
        Frame f;
        for (size_t i = 0; i < FGroups.size(); ++i) {
            if (auto* g = FAlive[i].Get()) {
                f.Groups.push_back(BoundsOf(*g));
                f.Sliding.push_back(g->Sliding());
            } else {
                f.Groups.push_back({});
                f.Sliding.push_back(false);
            }
        }
        if (auto* bar = FBarAlive.Get()) {
            f.Updating = bar->Updating();
            f.Scrolling = bar->Scrolling();
            f.Active = bar->ActiveGroup();
        }
        FFrames.push_back(std::move(f));
        if (OnFrame) OnFrame(static_cast<int>(FFrames.size()) - 1);
    }

    ombrel::TOmbrel* FBar;
    vcl::TGuard<ombrel::TOmbrel> FBarAlive{FBar};
    std::vector<ombrel::TOmbrelGroup*> FGroups;
    std::vector<vcl::TGuard<ombrel::TOmbrelGroup>> FAlive;
    std::vector<Frame> FFrames;
};

// A shown form of the given client height with a docked bar and `count` groups G0, G1, ...
// The first group is expanded. The form is freed at the end unless a test destroyed it.
class SwitchTest : public ::testing::Test {
protected:
    void Build(int count, int height = 200) {
        form = new vcl::TForm(nullptr);
        formAlive = vcl::TGuard<vcl::TForm>(form);
        form->SetBounds(0, 0, 300, height);
        bar = new ombrel::TOmbrel(form);
        bar->SetParent(form);
        for (int i = 0; i < count; ++i) groups.push_back(AddGroup());
        form->Show();
        vcl::Application->ProcessMessages();
    }
    ombrel::TOmbrelGroup* AddGroup() {
        auto* g = new ombrel::TOmbrelGroup(form);
        g->SetName("G" + std::to_string(nextName++));
        g->SetCaption(g->Name());
        g->SetParent(bar);
        return g;
    }
    void TearDown() override {
        vcl::Application->OnMessagesProcessed = nullptr;
        if (formAlive) delete form;
    }
    std::vector<Bounds> Layout() const {
        std::vector<Bounds> out;
        for (auto* g : groups) out.push_back(BoundsOf(*g));
        return out;
    }

    vcl::TForm* form = nullptr;
    vcl::TGuard<vcl::TForm> formAlive;
    ombrel::TOmbrel* bar = nullptr;
    std::vector<ombrel::TOmbrelGroup*> groups;
    int nextName = 0;
};

// Where UpdateGroups puts every listed group of the bar, in list order.
inline std::vector<Bounds> FinalLayout(const ombrel::TOmbrel& bar) {
    std::vector<Bounds> out;
    const int count = bar.GroupCount(), h = bar.HeaderHeight();
    int y = 2;
    for (int i = 0; i < count; ++i) {
        const bool active = bar.GetGroup(i) == bar.ActiveGroup();
        const int height = active ? bar.Height() - (count - 1) * h - 4 : h;
        out.push_back({2, y, bar.Width() - 4, height});
        y += height;
    }
    return out;
}

inline std::vector<Bounds> ListedBounds(const ombrel::TOmbrel& bar) {
    std::vector<Bounds> out;
    for (int i = 0; i < bar.GroupCount(); ++i) out.push_back(BoundsOf(*bar.GetGroup(i)));
    return out;
}

// The frames a run draws over listed groups with the given bounds, from index a to index b,
// in a bar of the given width with 20-pixel headers: the animation as the side bar defines it.
inline std::vector<std::vector<Bounds>> ExpectedFrames(std::vector<Bounds> g, int a, int b, int barWidth) {
    const int header = 20, w = barWidth - 4;
    const int travel = g[a].Height - header, step = travel / 15;
    std::vector<std::vector<Bounds>> frames;
    if (a == b) return frames;
    for (int n = 0, progress = 0; progress < travel; ++n, progress += step + n) {
        if (b < a) {
            g[b] = {2, g[b].Top, w, header + progress};
            int y = g[b].Top + g[b].Height + 1;
            for (int i = b + 1; i <= a - 1; ++i, y += header) g[i] = {2, y, w, header};
            g[a] = {2, y, w, travel - progress};
        } else {
            g[a] = {2, g[a].Top, w, travel + header - progress};
            int y = g[a].Top + g[a].Height + 1;
            for (int i = a + 1; i <= b - 1; ++i, y += header) g[i] = {2, y, w, header};
            g[b] = {2, y, w, header + progress};
        }
        frames.push_back(g);
    }
    return frames;
}

}  // namespace animation_test
