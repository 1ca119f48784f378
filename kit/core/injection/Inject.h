#pragma once
// Field injection without reflection. A class lists its injectable fields once, at the end of its body:
//
//   class CashModule : public Module<CashModuleView> {
//       ...
//   private:
//       GameManager* _gameManager = nullptr;
//       Game::Core::Timer* _timer = nullptr;
//       INJECT_FIELDS(_gameManager, _timer)
//   };
//
// A class whose base also has injectable fields names that base, and the base's fields are filled
// after its own:   INJECT_FIELDS_BASE(Module<CashModuleView>, _gameManager, _timer)
// A class that lists nothing inherits its base's list. Injectable fields are raw pointers (the context
// refers to objects, it owns none). Each field is set to the object the context maps to the field's
// pointee type exactly; a missing type throws at that field, after the ones before it were set.
//
// The list sits behind one virtual call, so an object injected through a base pointer (a state, a module)
// gets the fields of its runtime type.
#include <type_traits>

#include "kit/utils/ForEachMacro.h"

namespace Injection {

class Context;
class Injector;

class Injectable {
public:
    virtual ~Injectable() = default;

protected:
    friend class Injector;
    virtual void InjectFields(Context&) {}
};

namespace Detail {
template <class T>
void AssignField(T*& field, Context& context);
}

}  // namespace Injection

#define MOORVALE_INJECT_ONE(field) ::Injection::Detail::AssignField(field, injectionContext_);

#define INJECT_FIELDS(...)                                                \
protected:                                                                \
    void InjectFields(::Injection::Context& injectionContext_) override { \
        MOORVALE_FOR_EACH(MOORVALE_INJECT_ONE, __VA_ARGS__)               \
    }                                                                     \
                                                                          \
private:

#define INJECT_FIELDS_BASE(Base, ...)                                     \
protected:                                                                \
    void InjectFields(::Injection::Context& injectionContext_) override { \
        MOORVALE_FOR_EACH(MOORVALE_INJECT_ONE, __VA_ARGS__)               \
        Base::InjectFields(injectionContext_);                            \
    }                                                                     \
                                                                          \
private:
