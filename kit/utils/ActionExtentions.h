#pragma once
// Calling optional callbacks: nothing happens when the callback is empty.
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace Game::Utilities {

using ExceptionHandler = std::function<void(const std::exception&)>;

class ActionExtentions {
public:
    template <class F, class... A>
    requires std::invocable<const F&, A...>
    static void SafeInvoke(const F& callback, A&&... args) {
        if (callback) callback(std::forward<A>(args)...);
    }

    // An exception from the callback goes to the handler instead of the caller.
    template <class F, class... A>
    requires std::invocable<const F&, A...>
    static void SafeInvoke(const F& callback, const ExceptionHandler& onException, A&&... args) {
        if (!callback) return;
        try {
            callback(std::forward<A>(args)...);
        } catch (const std::exception& e) {
            if (onException) onException(e);
        }
    }

    template <class T, class F>
    static void SafeExecute(T* target, const F& action) {
        if (target != nullptr && action) action(target);
    }
};

}  // namespace Game::Utilities
