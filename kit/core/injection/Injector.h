#pragma once
// Fills an object's injectable fields (see Inject.h) from a context.
#include <type_traits>

#include "kit/core/injection/Context.h"
#include "kit/core/injection/Inject.h"

namespace Injection {

class Injector {
public:
    explicit Injector(Context& context) : _context(&context) {}

    // Nothing for a null target or one without injectable fields.
    template <class T>
    void Inject(T* target) {
        if (target == nullptr) return;
        if constexpr (std::is_base_of_v<Injectable, T>) {
            Inject(static_cast<Injectable*>(target));
        } else if constexpr (std::is_polymorphic_v<T>) {
            Inject(dynamic_cast<Injectable*>(target));
        }
    }
    void Inject(Injectable* target) {
        if (target != nullptr) target->InjectFields(*_context);
    }

    Context& GetContext() const { return *_context; }

private:
    Context* _context;
};

}  // namespace Injection
