#pragma once
// Listeners of one event (a click, an animation end). Invoke calls the listeners present when it starts,
// so a listener may add or remove listeners, or destroy the sender's object, while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace fm {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback) {
        listeners_.push_back({nextId_, std::move(callback)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, callback] : copy) callback(args...);
    }

private:
    std::vector<std::pair<int, Callback>> listeners_;
    int nextId_ = 1;
};

}  // namespace fm
