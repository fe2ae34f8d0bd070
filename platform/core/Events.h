#pragma once
// Event properties: a callable plus the name it was registered under, so that a form file can
// write a handler by name and find it again when read.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vcl {

class TComponent;

class TNotifyEvent {
public:
    using THandler = std::function<void(TComponent* sender)>;

    TNotifyEvent() = default;
    TNotifyEvent(THandler handler, std::string name = {}) { Set(std::move(handler), std::move(name)); }
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, TComponent*>>>
    TNotifyEvent(F handler) {
        Set(THandler(std::move(handler)), {});
    }
    TNotifyEvent(const TNotifyEvent& other) : FAssigned(other.FAssigned ? new TAssigned(*other.FAssigned) : nullptr) {}
    TNotifyEvent(TNotifyEvent&& other) noexcept = default;
    TNotifyEvent& operator=(const TNotifyEvent& other) {
        if (this != &other) FAssigned.reset(other.FAssigned ? new TAssigned(*other.FAssigned) : nullptr);
        return *this;
    }
    TNotifyEvent& operator=(TNotifyEvent&& other) noexcept = default;

    explicit operator bool() const { return FAssigned && FAssigned->Handler; }
    void operator()(TComponent* sender) const {
        if (*this) FAssigned->Handler(sender);
    }
    // The name of the handler, empty for one assigned from code without a name.
    const std::string& Name() const { return FAssigned ? FAssigned->Name : NoName(); }

private:
    // Held apart, so that an event nobody assigned (most of them: every control has an
    // OnClick) is one word.
    struct TAssigned {
        THandler Handler;
        std::string Name;
    };
    void Set(THandler handler, std::string name) {
        if (handler || !name.empty()) FAssigned.reset(new TAssigned{std::move(handler), std::move(name)});
    }
    static const std::string& NoName() {
        static const std::string empty;
        return empty;
    }

    std::unique_ptr<TAssigned> FAssigned;
};

}  // namespace vcl
