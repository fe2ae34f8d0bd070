#pragma once
// Event properties: a callable plus the name it was registered under, so that a form file can
// write a handler by name and find it again when read.

#include <functional>
#include <string>
#include <utility>

namespace vcl {

class TComponent;

class TNotifyEvent {
public:
    using THandler = std::function<void(TComponent* sender)>;

    TNotifyEvent() = default;
    TNotifyEvent(THandler handler, std::string name = {})
        : FHandler(std::move(handler)), FName(std::move(name)) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, TComponent*>>>
    TNotifyEvent(F handler) : FHandler(std::move(handler)) {}

    explicit operator bool() const { return static_cast<bool>(FHandler); }
    void operator()(TComponent* sender) const {
        if (FHandler) FHandler(sender);
    }
    // The name of the handler, empty for one assigned from code without a name.
    const std::string& Name() const { return FName; }

private:
    THandler FHandler;
    std::string FName;
};

}  // namespace vcl
