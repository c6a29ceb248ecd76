// A multicast event: handlers get the sender and an argument record. Only the
// owner raises it; anybody may subscribe with a handler and unsubscribe by token.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace VELKT::Services {

// The base of every argument record; events without data pass it as it is.
struct EventArgs {
    virtual ~EventArgs() = default;
};

template <class TSender, class TArgs>
class Event {
  public:
    using Handler = std::function<void(TSender& sender, const TArgs& e)>;
    using Token = uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Subscribe(Handler handler) {
        Token token = _nextToken++;
        _handlers.emplace_back(token, std::move(handler));
        return token;
    }
    // An unknown or already removed token does nothing.
    void Unsubscribe(Token token) {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    bool HasSubscribers() const { return !_handlers.empty(); }
    size_t SubscriberCount() const { return _handlers.size(); }

  private:
    friend TSender;

    // Handlers added while raising wait for the next raise; handlers removed
    // while raising are not called, since their owner may already be gone.
    void Raise(TSender& sender, const TArgs& e) {
        if (_handlers.empty()) return;
        auto snapshot = _handlers;
        for (auto& [token, handler] : snapshot)
            if (IsSubscribed(token)) handler(sender, e);
    }
    bool IsSubscribed(Token token) const {
        return std::any_of(_handlers.begin(), _handlers.end(),
                           [token](const auto& entry) { return entry.first == token; });
    }

    std::vector<std::pair<Token, Handler>> _handlers;
    Token _nextToken = 1;
};

}  // namespace VELKT::Services
