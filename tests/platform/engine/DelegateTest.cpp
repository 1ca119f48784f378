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

    const Counter& ca = a;
    Delegate<int()> get{&ca, &Counter::Get};
    EXPECT_EQ(get(), 5);
}

TEST(Delegate, VirtualMethodsDispatchOnTheObject) {
    Derived d;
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
    auto body = [&calls](int n) { calls += n; };
    Delegate<void(int)> one{body};
    Delegate<void(int)> copy = one;
    Delegate<void(int)> other{body};
    EXPECT_EQ(one, copy);
    EXPECT_NE(one, other);
    copy(2);
    one(1);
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
    const D bound = D::Bind<&Counter::Add>(&a);
    EXPECT_EQ(bound, (D{&a, &Counter::Add}));
    EXPECT_EQ((D{&a, &Counter::Add}), bound);
    EXPECT_NE(bound, D::Bind<&Counter::Add>(&b));
    EXPECT_NE(bound, D::Bind<&Counter::Sub>(&a));
    bound(4);
    EXPECT_EQ(a.value, 4);
}
