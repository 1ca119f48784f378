/*
 * Checks how an observable model keeps its observer list and dispatches to it. Model records the
 * counts it is told of, while Watcher counts its calls and can run a callback inside a
 * notification. With that callback the tests change the list, or throw, in the middle of a
 * dispatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/core/Observable.h"

namespace {

struct Model : Core::Observable {
    std::vector<int> counts;
    void OnObserversChanged(int count) override { counts.push_back(count); }
};

struct Watcher : Core::IObserver {
    int calls = 0;
    Core::IObservable* seen = nullptr;
    // Runs after calls and seen are updated, so a callback that throws has still been counted.
    std::function<void(Watcher&)> onCall;
    void OnObjectChanged(Core::IObservable* o) override {
        ++calls;
        seen = o;
        if (onCall) onCall(*this);
    }
};

}  // namespace

TEST(Observable, TellsEveryObserverWithTheModel) {
    Model model;
    model.SetChanged();  // nobody to tell: only the flag
    EXPECT_TRUE(model.IsChanged());
    Watcher a, b;
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&a);  // moves behind b, no count change
    EXPECT_EQ(model.counts, (std::vector<int>{1, 2}));
    model.SetChangedAndCommit();
    EXPECT_FALSE(model.IsChanged());
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.seen, &model);
    model.RemoveObserver(&b);
    model.RemoveObserver(&b);
    model.Clear();
    // Adding a and b gives 1 and 2, removing b gives 1 and Clear gives 0. The second removal of b
    // finds nothing and reports nothing.
    EXPECT_EQ(model.counts, (std::vector<int>{1, 2, 1, 0}));
}

TEST(Observable, ObserversChangingTheListDuringANotification) {
    Model model;
    Watcher self, late, victim;
    self.onCall = [&](Watcher& w) {
        model.RemoveObserver(&w);
        // victim stands behind self in the list, so it is removed before its turn comes.
        model.RemoveObserver(&victim);
        model.AddObserver(&late);
    };
    model.AddObserver(&self);
    model.AddObserver(&victim);
    model.SetChanged();
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(victim.calls, 0);
    EXPECT_EQ(late.calls, 0);  // added during the dispatch: told of the next change
    // self and victim are gone and late remains: the places they left do not outlast the dispatch.
    EXPECT_EQ(model.SlotCount(), 1u);
    model.SetChanged();
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(late.calls, 1);
}

TEST(Observable, ThrowingObserverEndsTheNotification) {
    Model model;
    Watcher bad, next;
    bad.onCall = [](Watcher&) { throw std::runtime_error("x"); };
    model.AddObserver(&bad);
    model.AddObserver(&next);
    EXPECT_THROW(model.SetChanged(), std::runtime_error);
    EXPECT_EQ(next.calls, 0);
    model.RemoveObserver(&bad);
    // The earlier exception must not leave the model stuck in a dispatch: the next change reaches
    // the remaining observer as usual.
    model.SetChanged();
    EXPECT_EQ(next.calls, 1);
}
