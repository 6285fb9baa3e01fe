#pragma once
// Listeners of one event (a click, an animation end). Add returns a Connection that disconnects the
// listener when it is dropped, so a listener lives no longer than whoever keeps its connection
// (Behaviour::KeepConnection keeps it as long as the behaviour). Invoke calls the listeners present when
// it starts that are still connected when their turn comes, so a listener may add or remove listeners,
// or destroy the sender's object, while it runs.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fm {

// Disconnects its listener when dropped or reassigned. Moving hands the duty on; a connection to a list
// that is gone does nothing.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(disconnect_, nullptr)) d();
    }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    Connection Add(Callback callback) {
        int id = state_->nextId++;
        state_->listeners.push_back({id, std::move(callback)});
        std::weak_ptr<State> state = state_;
        return Connection([state, id] {
            if (auto s = state.lock()) std::erase_if(s->listeners, [id](const auto& l) { return l.first == id; });
        });
    }
    bool Empty() const { return state_->listeners.empty(); }
    size_t Count() const { return state_->listeners.size(); }

    void Invoke(Args... args) const {
        std::shared_ptr<State> keep = state_;  // a listener may destroy the list's owner
        std::vector<int> ids;
        for (const auto& l : keep->listeners) ids.push_back(l.first);
        for (int id : ids) {
            Callback callback;
            for (const auto& l : keep->listeners)
                if (l.first == id) callback = l.second;
            if (callback) callback(args...);
        }
    }

private:
    struct State {
        std::vector<std::pair<int, Callback>> listeners;
        int nextId = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace fm
