#pragma once
// A callable with an identity: two delegates compare equal when they call the same method on the same
// object (or the same free function). That is what lets an event remove exactly the handler that was
// added. A lambda has no such identity, so a lambda delegate equals only its own copies.
//
//   Platform::Delegate<void(int)> d{this, &Cash::OnAmount};   // member: no allocation
//   Platform::Delegate<void(int)> f{&FreeFunction};
//   Platform::Delegate<void(int)> l{[](int) { ... }};         // lambda: one shared allocation
//
// A member delegate does not keep its object alive: remove it before the object goes away.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
    // Room for any member-function pointer of the Itanium ABI (pointer + this-adjustment).
    static constexpr std::size_t kStorage = 2 * sizeof(void*);
    using Stub = R (*)(void* object, const unsigned char* storage, Args... args);

public:
    // A plain function taking the object first: what a busy dispatcher calls in place of the stub.
    using Direct = R (*)(void* self, Args... args);

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // Member function on an object.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> Delegate(C* object, M method)
    noexcept : _object(const_cast<std::remove_const_t<C>*>(object)) {
        static_assert(sizeof(M) <= kStorage, "member function pointer too large");
        static_assert(std::is_invocable_r_v<R, M, C*, Args...>, "method does not fit the signature");
        std::memcpy(_storage, &method, sizeof(M));
        _stub = &MemberStub<C, M>;
        _member = true;
        ResolveDirect(object, method);
    }

    // Member function bound at compile time: the same identity as {object, Method}, one indirect call
    // less per call. Prefer it for handlers of busy events (per-frame ticks).
    template <auto Method, class C>
    requires std::is_member_function_pointer_v<decltype(Method)>
    static Delegate Bind(C* object) noexcept {
        Delegate d(object, Method);
        d._stub = &BoundStub<C, Method>;
        if constexpr (std::is_void_v<R>) {
            d._direct = &BoundDirect<C, Method>;
            d._self = d._object;
        }
        return d;
    }

    // Free function.
    Delegate(R (*function)(Args...)) noexcept {
        if (function == nullptr) return;
        std::memcpy(_storage, &function, sizeof(function));
        _stub = &FreeStub;
    }

    // Any other callable (lambda, functor): gets its own identity, shared by its copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable) {
        auto held = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
        _object = held.get();
        _hold = std::move(held);
        _stub = &CallableStub<std::decay_t<F>>;
    }

    R operator()(Args... args) const {
        if (_stub == nullptr) throw std::bad_function_call();
        return _stub(_object, _storage, std::forward<Args>(args)...);
    }

    explicit operator bool() const noexcept { return _stub != nullptr; }
    // Whether the delegate keeps a callable of its own alive (a lambda). Member and free-function
    // delegates read everything they need before the call, so they can be called in place even when
    // the call overwrites or moves the delegate itself.
    bool OwnsCallable() const noexcept { return _hold != nullptr; }
    bool IsEmpty() const noexcept { return _stub == nullptr; }
    // The object a member delegate calls (none for free functions).
    void* Target() const noexcept { return _hold ? nullptr : _object; }
    // For a member delegate whose method is known without a virtual lookup: the function to call
    // with DirectSelf() as its first argument, one call and no stub. Empty otherwise (free
    // functions, lambdas, virtual methods), and the delegate is called as usual.
    Direct DirectCall() const noexcept { return _direct; }
    void* DirectSelf() const noexcept { return _self; }

    // Member delegates are the same when they name the same method (the stored member pointer) on the
    // same object, however they were bound.
    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a._object != b._object || std::memcmp(a._storage, b._storage, kStorage) != 0) return false;
        if (a._stub == b._stub) return true;
        return a._member && b._member;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a._stub == nullptr; }

private:
    template <class C, class M>
    static R MemberStub(void* object, const unsigned char* storage, Args... args) {
        M method;
        std::memcpy(&method, storage, sizeof(M));
        return (static_cast<C*>(object)->*method)(std::forward<Args>(args)...);
    }
    static R FreeStub(void*, const unsigned char* storage, Args... args) {
        R (*function)(Args...);
        std::memcpy(&function, storage, sizeof(function));
        return function(std::forward<Args>(args)...);
    }
    template <class C, auto Method>
    static R BoundStub(void* object, const unsigned char*, Args... args) {
        return (static_cast<C*>(object)->*Method)(std::forward<Args>(args)...);
    }
    template <class C, auto Method>
    static R BoundDirect(void* object, Args... args) {
        return (static_cast<C*>(object)->*Method)(std::forward<Args>(args)...);
    }
    template <class F>
    static R CallableStub(void* object, const unsigned char*, Args... args) {
        return (*static_cast<F*>(object))(std::forward<Args>(args)...);
    }

    template <class X, class F>
    static X* ClassOf(F X::*);

    // A non-virtual member-function pointer of the x86-64 Itanium ABI is {code address, this
    // adjustment in bytes}; a virtual one has the low bit of the first word set. GCC documents
    // calling such a method through a plain function pointer that takes `this` first (its "bound
    // member function" extension), so the first word is the function a dispatcher can call. Virtual
    // methods keep the stub: their target depends on the object's type at the time of the call.
    template <class C, class M>
    void ResolveDirect([[maybe_unused]] C* object, [[maybe_unused]] M method) noexcept {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
        if constexpr (std::is_void_v<R> && sizeof(M) == 2 * sizeof(void*)) {
            using X = std::remove_pointer_t<decltype(ClassOf(method))>;
            std::uintptr_t code;
            std::ptrdiff_t adjust;
            std::memcpy(&code, _storage, sizeof(code));
            std::memcpy(&adjust, _storage + sizeof(code), sizeof(adjust));
            if (object == nullptr || code == 0 || (code & 1u) != 0) return;
            auto* base = const_cast<std::remove_const_t<X>*>(static_cast<const X*>(object));
            _self = reinterpret_cast<unsigned char*>(base) + adjust;
            _direct = reinterpret_cast<Direct>(code);
        }
#endif
    }

    Stub _stub = nullptr;
    Direct _direct = nullptr;
    void* _self = nullptr;
    void* _object = nullptr;
    alignas(void*) unsigned char _storage[kStorage] = {};
    bool _member = false;
    std::shared_ptr<void> _hold;  // only for callables: their storage and identity
};

}  // namespace Platform
