#pragma once
// A button that writes the size messages and the control messages it is sent into a journal,
// for comparing what two groups laid out by different routes were told.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <ombrel/Ombrel.h>

namespace layout_tests {

using Journal = std::vector<std::string>;

class LoggedButton : public ombrel::TOmbrelButton {
public:
    LoggedButton(vcl::TComponent* owner, Journal* journal) : TOmbrelButton(owner), FJournal(journal) {}
    void WndProc(vcl::TMessage& message) override {
        if (message.Msg == vcl::WM_SIZE) {
            const vcl::TWMSize size{message};
            FJournal->push_back(Name() + " size " + std::to_string(size.Width()) + "x" + std::to_string(size.Height()));
            if (OnSize) std::exchange(OnSize, nullptr)();
        } else if (message.Msg >= vcl::CM_BASE) {
            FJournal->push_back(Name() + " message " + std::to_string(message.Msg - vcl::CM_BASE));
        }
        TOmbrelButton::WndProc(message);
    }
    // Runs once, inside the next size message: code that changes other children mid-layout.
    std::function<void()> OnSize;

private:
    Journal* FJournal;
};

// Where the group under test stands: expanded or collapsed in a bar, or on a form alone.
enum class Place { Expanded, Collapsed, NoBar };

}  // namespace layout_tests
