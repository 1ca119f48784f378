/*
 * Exercises a listener list whose removals leave an empty slot behind, which a later dispatch
 * closes once it has run to its end. Two views are checked side by side: a shared log gives the
 * order of calls, while the slot layout shows the holes, which SlotCount() includes and Count()
 * does not. Several cases change the list from inside a running dispatch, where shifting or
 * appended slots could disturb the walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/timer/OneListener.h"

using Game::Core::OneListener;
using Cb = Platform::Delegate<void()>;

namespace {

// Listeners that log their calls and may act on the list while being called.
struct Probe {
    std::vector<std::string>* log = nullptr;
    std::string name;
    OneListener<>* list = nullptr;
    std::function<void(Probe&)> onCall;
    void Call() {
        // Logged before onCall runs, so a call that removes its own listener or throws still
        // leaves its mark.
        log->push_back(name);
        if (onCall) onCall(*this);
    }
    // Builds a new delegate at every use, so Add, Remove and Live depend on two delegates of the
    // same object and method comparing equal.
    Cb cb() { return Cb{this, &Probe::Call}; }
};

struct ListenerFixture : ::testing::Test {
    OneListener<> list;
    std::vector<std::string> log;
    Probe a{&log, "a", &list, {}}, b{&log, "b", &list, {}}, c{&log, "c", &list, {}};
};

// Renders the slots in order, an empty one as "_". A listener that matches none of the given
// probes adds no entry, so pass every probe that may be in the list.
std::vector<std::string> Live(const OneListener<>& list, std::vector<Probe*> probes) {
    std::vector<std::string> names;
    for (const auto& slot : list) {
        if (!slot) {
            names.push_back("_");
            continue;
        }
        for (auto* p : probes)
            if (slot == p->cb()) names.push_back(p->name);
    }
    return names;
}

}  // namespace

TEST_F(ListenerFixture, AddOfAPresentListenerMovesItBehindTheOthersUnlessItIsAlone) {
    list.Add(a.cb());
    list.Add(a.cb());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Live(list, {&a}), (std::vector<std::string>{"a"}));

    list.Add(b.cb());
    // Slots go from [a, b] to [_, b, a]: a's old place is emptied, not closed, and the count stays
    // 2.
    list.Add(a.cb());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Live(list, {&a, &b}), (std::vector<std::string>{"_", "b", "a"}));
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Live(list, {&a, &b}), (std::vector<std::string>{"b", "a"}));  // compacted
}

TEST_F(ListenerFixture, SelfRemovalDuringDispatchIsNotCalledAgainAndIsCompactedAway) {
    a.onCall = [](Probe& p) { p.list->Remove(p.cb()); };
    list.Add(a.cb());
    list.Add(b.cb());
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.SlotCount(), 1u);
}

TEST_F(ListenerFixture, ChangesDuringDispatch) {
    struct Case {
        const char* name;
        // Runs inside a's call of the first dispatch, while b's turn is still to come.
        std::function<void(ListenerFixture&)> actInA;
        std::vector<std::string> firstDispatch, secondDispatch;
    };
    const std::vector<Case> cases = {
        {"added listener waits for the next dispatch",
         [](ListenerFixture& f) { f.list.Add(f.c.cb()); },
         {"a", "b"},
         {"a", "b", "c"}},
        {"listener removed before its turn is skipped",
         [](ListenerFixture& f) { f.list.Remove(f.b.cb()); },
         {"a"},
         {"a"}},
        {"listener moved to the end is not called twice",
         [](ListenerFixture& f) {
             // The slots become [a, _, c, b]. The dispatch started with two, so it reaches neither
             // c nor the moved b; the next one calls a, c, b.
             f.list.Add(f.c.cb());
             f.list.Add(f.b.cb());  // b moves behind c, beyond the dispatch's end
         },
         {"a"},
         {"a", "c", "b"}},
        {"RemoveAll ends the dispatch", [](ListenerFixture& f) { f.list.RemoveAll(); }, {"a"}, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        list.RemoveAll();
        log.clear();
        // The second dispatch should show the result of the change, not make it again. The lambda
        // refers to this flag and to tc, so it is replaced in each round before a is called.
        bool once = false;
        a.onCall = [&](Probe&) {
            if (once) return;
            once = true;
            tc.actInA(*this);
        };
        list.Add(a.cb());
        list.Add(b.cb());
        list.Invoke();
        EXPECT_EQ(log, tc.firstDispatch);
        log.clear();
        list.Invoke();
        EXPECT_EQ(log, tc.secondDispatch);
    }
}

TEST_F(ListenerFixture, AllRemovedListReturnsAtOnceAndCompactsOnTheNextRealDispatch) {
    list.Add(a.cb());
    list.Add(b.cb());
    list.Remove(a.cb());
    list.Remove(b.cb());
    list.Invoke();
    EXPECT_EQ(list.SlotCount(), 2u);  // count 0: nothing to do, not even compaction
    list.Add(c.cb());
    // The new listener goes behind the two holes; Add does not reuse an empty slot.
    EXPECT_EQ(Live(list, {&c}), (std::vector<std::string>{"_", "_", "c"}));
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
    EXPECT_EQ(list.SlotCount(), 1u);
}

TEST_F(ListenerFixture, ThrowingListenerEndsTheDispatchAndLeavesTheListUsable) {
    a.onCall = [](Probe& p) {
        // Removing first means the list is left with a hole and a live b when the exception passes
        // through Invoke.
        p.list->Remove(p.cb());
        throw std::runtime_error("boom");
    };
    list.Add(a.cb());
    list.Add(b.cb());
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.SlotCount(), 2u);  // no compaction after the throw
    // This dispatch calls b and closes the hole, so the aborted one must not leave the list
    // believing it is still inside a dispatch.
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.SlotCount(), 1u);
}

TEST_F(ListenerFixture, NestedDispatchDoesNotShiftTheOuterWalk) {
    // b removes itself and re-dispatches: the inner dispatch must not compact under the outer one.
    int depth = 0;
    b.onCall = [&](Probe& p) {
        p.list->Remove(p.cb());
        if (depth++ == 0) p.list->Invoke();
    };
    list.Add(a.cb());
    list.Add(b.cb());
    list.Add(c.cb());
    list.Invoke();
    // The outer walk logs a and b, the inner one walks [a, _, c] and logs a and c, then the outer
    // goes on at slot 2 and logs the last c. Compacting to [a, c] in between would lose that call.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "c", "c"}));
    EXPECT_EQ(list.SlotCount(), 2u);
}

TEST(OneListenerArgs, PassesArgumentsToEveryListener) {
    OneListener<int, const std::string&> list;
    std::vector<std::string> got;
    list.Add([&](int n, const std::string& s) { got.push_back(s + std::to_string(n)); });
    list.Add([&](int n, const std::string& s) { got.push_back(std::to_string(n) + s); });
    list.Invoke(4, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"x4", "4x"}));
}

// Listeners of every kind in one list: called once each, in the order they were added, whichever
// way the list calls them.
TEST(OneListenerKinds, MembersBoundMembersVirtualsFreeFunctionsAndLambdasInAddOrder) {
    // Member functions of local classes cannot use the test's automatic variables, so they reach
    // the vector through a static pointer, cleared at the end because the vector dies with the
    // test.
    static std::vector<std::string>* log = nullptr;
    std::vector<std::string> calls;
    log = &calls;
    struct Plain {
        void Call() { log->push_back("member"); }
        void Bound() { log->push_back("bound"); }
    };
    struct Base {
        virtual ~Base() = default;
        virtual void Call() { log->push_back("base"); }
    };
    struct Derived : Base {
        void Call() override { log->push_back("virtual"); }
    };
    Plain plain;
    Derived derived;
    OneListener<> list;
    list.Add({&plain, &Plain::Call});
    list.Add(Cb::Bind<&Plain::Bound>(&plain));
    // Bound through the base pointer and base method, so "virtual" in the log proves that the
    // override is chosen at the call.
    list.Add({static_cast<Base*>(&derived), &Base::Call});
    // The unary plus turns the lambda into a plain function pointer.
    list.Add(Cb{+[] { log->push_back("free"); }});
    list.Add([] { log->push_back("lambda"); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"member", "bound", "virtual", "free", "lambda"}));
    list.Remove({&plain, &Plain::Call});
    list.Remove(Cb::Bind<&Plain::Bound>(&plain));
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"virtual", "free", "lambda"}));
    log = nullptr;
}
