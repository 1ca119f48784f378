/*
 * Pins down when two delegates count as equal and what a call through one reaches. Member
 * functions compare by object and method, free functions by function, and lambdas by shared
 * origin. Later tests cover the direct call, which skips the delegate when a plain function and
 * object pointer are available, and must have the same effect as the ordinary call.
 */
#include <gtest/gtest.h>

#include "platform/engine/Delegate.h"

using Platform::Delegate;

namespace {

struct Counter {
    int value = 0;
    void Add(int n) { value += n; }
    void Sub(int n) { value -= n; }
    int Get() const { return value; }
};

struct Base {
    virtual ~Base() = default;
    virtual int Name() { return 1; }
};
struct Derived : Base {
    int Name() override { return 2; }
};

int g_free = 0;
void FreeAdd(int n) {
    g_free += n;
}
void FreeOther(int) {}

}  // namespace

TEST(Delegate, MemberDelegatesEqualWhenSameMethodOnSameObject) {
    Counter a, b;
    Delegate<void(int)> addA{&a, &Counter::Add};
    EXPECT_EQ(addA, (Delegate<void(int)>{&a, &Counter::Add}));
    EXPECT_NE(addA, (Delegate<void(int)>{&b, &Counter::Add}));
    EXPECT_NE(addA, (Delegate<void(int)>{&a, &Counter::Sub}));
    addA(5);
    EXPECT_EQ(a.value, 5);

    // A const object needs a const method. The value read is the 5 added just above.
    const Counter& ca = a;
    Delegate<int()> get{&ca, &Counter::Get};
    EXPECT_EQ(get(), 5);
}

TEST(Delegate, VirtualMethodsDispatchOnTheObject) {
    Derived d;
    // Bound through the base type and the base's method, yet the call must reach the override and
    // give 2.
    Delegate<int()> call{static_cast<Base*>(&d), &Base::Name};
    EXPECT_EQ(call(), 2);
    EXPECT_EQ(call, (Delegate<int()>{static_cast<Base*>(&d), &Base::Name}));
}

TEST(Delegate, FreeFunctionsCompareByFunction) {
    Delegate<void(int)> f{&FreeAdd};
    EXPECT_EQ(f, Delegate<void(int)>{&FreeAdd});
    EXPECT_NE(f, Delegate<void(int)>{&FreeOther});
    f(3);
    EXPECT_EQ(g_free, 3);
}

TEST(Delegate, LambdaEqualsOnlyItsOwnCopies) {
    int calls = 0;
    // Both delegates below are built from this one lambda, but separately. Closures have no
    // equality of their own, so identity comes from copying the delegate, not from the captured
    // contents.
    auto body = [&calls](int n) { calls += n; };
    Delegate<void(int)> one{body};
    Delegate<void(int)> copy = one;
    Delegate<void(int)> other{body};
    EXPECT_EQ(one, copy);
    EXPECT_NE(one, other);
    copy(2);
    one(1);
    // Copies and original share the captured reference: 2 from the copy plus 1 from the original.
    EXPECT_EQ(calls, 3);
}

TEST(Delegate, EmptyDelegatesAreFalseEqualAndThrowWhenCalled) {
    Delegate<void()> empty;
    Delegate<void()> null = nullptr;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, null);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW(empty(), std::bad_function_call);
    Counter c;
    EXPECT_NE((Delegate<void(int)>{}), (Delegate<void(int)>{&c, &Counter::Add}));
}

TEST(Delegate, CompileTimeBindingHasTheSameIdentity) {
    Counter a, b;
    using D = Delegate<void(int)>;
    // Here the method is a template argument instead of a stored value. Equality is checked in
    // both directions, so code may subscribe with one form and compare with the other.
    const D bound = D::Bind<&Counter::Add>(&a);
    EXPECT_EQ(bound, (D{&a, &Counter::Add}));
    EXPECT_EQ((D{&a, &Counter::Add}), bound);
    EXPECT_NE(bound, D::Bind<&Counter::Add>(&b));
    EXPECT_NE(bound, D::Bind<&Counter::Sub>(&a));
    bound(4);
    EXPECT_EQ(a.value, 4);
}

namespace {

// A method reached through a second base: the object pointer must be adjusted to that base.
struct Left {
    virtual ~Left() = default;
    int left = 0;
};
struct Right {
    int seen = 0;
    void Take(int n) { seen += n; }
    void TakeConst(int n) const { last = n; }
    mutable int last = 0;
};
// Left has a virtual destructor and a field, so the Right part does not start at the address of
// the whole object.
struct Both : Left, Right {};

// Subscribes a virtual method from its base's constructor, before the derived part exists.
struct Announcer {
    // Bound while only the base part is constructed, so the target has to be found from the object
    // at call time.
    Delegate<void(int)> handler;
    Announcer() : handler(this, &Announcer::Heard) {}
    virtual ~Announcer() = default;
    virtual void Heard(int n) { base += n; }
    int base = 0;
};
struct LoudAnnouncer : Announcer {
    void Heard(int n) override { derived += n; }
    int derived = 0;
};

// Calls the way a busy dispatcher does: the direct function when there is one, else the delegate.
void CallAsDispatched(const Delegate<void(int)>& d, int n) {
    // DirectSelf is passed along with the function because the pointer may already be adjusted to
    // a base. A null function means the delegate itself has to make the call.
    if (auto direct = d.DirectCall())
        direct(d.DirectSelf(), n);
    else
        d(n);
}

}  // namespace

TEST(Delegate, DirectCallsReachTheSameMethodOnTheSameObjectAsTheDelegate) {
    Both both;
    Counter counter;
    using D = Delegate<void(int)>;
    const D cases[] = {
        D{&counter, &Counter::Add},
        D::Bind<&Counter::Add>(&counter),
        D{&both, &Right::Take},  // Right sits after Left inside Both
        D{static_cast<const Right*>(&both), &Right::TakeConst},
    };
    for (const D& d : cases) CallAsDispatched(d, 3);
    // Two of the cases add 3 to the same counter, one bound at run time and one at compile time.
    EXPECT_EQ(counter.value, 6);
    EXPECT_EQ(both.seen, 3);
    EXPECT_EQ(both.last, 3);
    // Without the pointer adjustment, Take would write into the Left part instead of seen.
    EXPECT_EQ(both.left, 0) << "the call landed on the wrong base";
}

TEST(Delegate, AVirtualMethodIsLookedUpAtTheCallNotWhenBound) {
    LoudAnnouncer loud;
    CallAsDispatched(loud.handler, 5);
    EXPECT_EQ(loud.derived, 5) << "bound in the base's constructor, called on the finished object";
    EXPECT_EQ(loud.base, 0);
    // A virtual method offers no direct function, so CallAsDispatched fell back to the delegate,
    // which found the override.
    EXPECT_EQ(loud.handler.DirectCall(), nullptr);
    int calls = 0;
    EXPECT_EQ((Delegate<void(int)>{[&calls](int) { ++calls; }}).DirectCall(), nullptr)
        << "a lambda is kept alive by its delegate, so it is never called around it";
}
