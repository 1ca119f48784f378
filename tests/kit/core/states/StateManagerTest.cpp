/*
 * Drives a state machine through switches and checks the order of its steps: inject the new state,
 * dispose the old, make the new one current, initialise it, then raise the change event. States
 * write to a shared Journal, which the tests compare line by line, and the fixture collects the
 * states passed to the change event. A replaced state may still be running, so its destruction
 * waits in the main-thread queue until that is drained. The last part checks a controller that
 * gives its states a context of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/Log.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

using Game::Core::State;
using Game::Core::StateManager;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

class TestState : public State {
public:
    explicit TestState(std::string name = "state") : name(std::move(name)) {}
    // Lets a test see the moment of destruction; the bool pointed to must outlive the state.
    ~TestState() override {
        if (destroyed) *destroyed = true;
    }
    void Initialize() override {
        // Written before the callback, so the line is there even when the callback throws or
        // switches away. The journal pointer comes from injection, which therefore has to happen
        // before Initialize.
        journal->lines.push_back("init " + name);
        if (onInitialize) onInitialize();
    }
    void Dispose() override { journal->lines.push_back("dispose " + name); }

    std::string name;
    std::function<void()> onInitialize;
    bool* destroyed = nullptr;
    Journal* journal = nullptr;
    INJECT_FIELDS(journal)
};

class ReusedState : public TestState {
public:
    ReusedState() : TestState("reused") {}
    // Not touched by the machine, so a value that survives a switch proves that the object is the
    // same one.
    int visits = 0;
};

// Not installed in the fixture's context, which makes injecting a BrokenState fail.
struct NeedsMissing {};
class BrokenState : public TestState {
    NeedsMissing* missing = nullptr;
    INJECT_FIELDS_BASE(TestState, missing)
};

struct MachineFixture : ::testing::Test {
    Injection::Context context;
    // Built on context, so context must stay declared above it.
    Injection::Injector injector{context};
    Journal journal;
    StateManager<TestState> machine;
    std::vector<TestState*> changes;

    void SetUp() override {
        context.Install(&journal, &injector);
        // The machine is an injection target too; one that was not injected refuses to switch, as
        // UninjectedMachineRefusesToSwitch shows.
        injector.Inject(&machine);
        // Stores bare pointers to states that may be destroyed later, so compare these entries and
        // do not dereference old ones.
        machine.CHANGE_STATE() += [this](TestState* s) { changes.push_back(s); };
    }
    // Drops destructions still queued by this test's switches, so they cannot run during a later
    // test.
    void TearDown() override { Platform::MainThread::Clear(); }
    std::unique_ptr<TestState> Make(const std::string& name) { return std::make_unique<TestState>(name); }
};

}  // namespace

TEST_F(MachineFixture, SwitchDisposesTheOldInjectsAndInitialisesTheNew) {
    machine.SwitchToState(Make("a"));
    TestState* a = machine.Current();
    machine.SwitchToState(Make("b"));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init a", "dispose a", "init b"}));
    EXPECT_EQ(machine.Current()->journal, &journal);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], a);
    EXPECT_EQ(changes[1], machine.Current());
}

TEST_F(MachineFixture, SameTypeByTypeReusesOneObjectTwoInstancesAreTwo) {
    machine.SwitchToState<ReusedState>();
    auto* first = static_cast<ReusedState*>(machine.Current());
    first->visits = 5;
    // Switching by type to the type already current still disposes and initialises again, but on
    // the same object: visits stays 5.
    machine.SwitchToState<ReusedState>();
    EXPECT_EQ(machine.Current(), first);
    EXPECT_EQ(first->visits, 5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init reused", "dispose reused", "init reused"}));

    machine.SwitchToState(Make("x"));
    TestState* x1 = machine.Current();
    machine.SwitchToState(Make("x"));
    // The second object is built before the switch lets go of the first, so their addresses cannot
    // coincide.
    EXPECT_NE(machine.Current(), x1);
}

TEST_F(MachineFixture, InjectionFailureLeavesTheOldStateUntouched) {
    machine.SwitchToState(Make("a"));
    // Injection comes before the old state is disposed, which is why a failure here leaves "a"
    // current with no dispose line.
    EXPECT_THROW(machine.SwitchToState(std::make_unique<BrokenState>()), Injection::KeyNotFoundException);
    EXPECT_EQ(machine.Current()->name, "a");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init a"}));
}

TEST_F(MachineFixture, FailingInitializeStaysCurrentWithoutChangeEvent) {
    machine.SwitchToState(Make("a"));
    auto bad = Make("bad");
    bad->onInitialize = [] { throw std::runtime_error("no"); };
    TestState* raw = bad.get();
    EXPECT_THROW(machine.SwitchToState(std::move(bad)), std::runtime_error);
    // By the time Initialize throws, the old state has been disposed and the new one is current,
    // and there is no way back. The event comes after Initialize, so the single entry in changes
    // is the one for "a".
    EXPECT_EQ(machine.Current(), raw);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(MachineFixture, StateThatSwitchesInInitializeSurvivesUntilTheQueueDrains) {
    bool firstDestroyed = false;
    auto first = Make("first");
    first->destroyed = &firstDestroyed;
    // The inner switch replaces first while first's own Initialize, and this very lambda stored in
    // it, are still running. Destroying first at that point would pull the code's own data from
    // under it.
    first->onInitialize = [this] { machine.SwitchToState(Make("second")); };
    machine.SwitchToState(std::move(first));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init first", "dispose first", "init second"}));
    EXPECT_EQ(machine.Current()->name, "second");
    // The change event of the outer switch names the successor.
    ASSERT_EQ(changes.size(), 2u);
    // The inner switch raises its event first. The outer one then finishes and reports whatever is
    // current by now, which is second and not first.
    EXPECT_EQ(changes[1], machine.Current());
    EXPECT_FALSE(firstDestroyed);
    Platform::MainThread::Drain();
    EXPECT_TRUE(firstDestroyed);
}

TEST_F(MachineFixture, DisposeEmptiesTheMachineAndSwitchingAfterwardsStartsFresh) {
    machine.Dispose();  // nothing current: only the map is emptied
    EXPECT_TRUE(journal.lines.empty());
    machine.SwitchToState<ReusedState>();
    machine.Dispose();
    EXPECT_EQ(machine.Current(), nullptr);
    // Nothing is current any more, so a repeated Dispose adds no second "dispose reused" line.
    machine.Dispose();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init reused", "dispose reused"}));
    machine.SwitchToState<ReusedState>();
    EXPECT_NE(machine.Current(), nullptr);
    EXPECT_EQ(journal.lines.back(), "init reused");
}

TEST_F(MachineFixture, NoneStopsTheMachine) {
    machine.SwitchToState(Make("a"));
    // Stopping counts as a change: the old state is disposed and the event is raised with null, so
    // handlers must accept a null state.
    machine.SetCurrent(nullptr);
    EXPECT_EQ(machine.Current(), nullptr);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init a", "dispose a"}));
    EXPECT_EQ(changes.back(), nullptr);
}

TEST_F(MachineFixture, ChangeLineOnlyWhileLogsAreEnabled) {
    std::vector<std::string> logged;
    const int sink = Platform::Debug::AddSink([&](Platform::LogLevel, std::string_view m) {
        if (m.starts_with("Change state")) logged.emplace_back(m);
    });
    machine.SwitchToState(Make("quiet"));
    Game::Log::IsLogsEnabled = true;
    machine.SwitchToState<ReusedState>();
    // The flag is global and the sink captures a local vector, so both are undone before the
    // assertions; a failing ASSERT_EQ returns early and would otherwise leave them in place.
    Game::Log::IsLogsEnabled = false;
    Platform::Debug::RemoveSink(sink);
    // The switch to "quiet" ran with logs off and left no line, so the one entry belongs to
    // ReusedState.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("ReusedState"), std::string::npos) << logged[0];
}

TEST(StateManager, UninjectedMachineRefusesToSwitch) {
    StateManager<TestState> machine;
    EXPECT_THROW(machine.SwitchToState(std::make_unique<TestState>()), std::logic_error);
    EXPECT_EQ(machine.Current(), nullptr);
}

namespace {

// Controller and state refer to each other, so the state is declared ahead and the controller's
// constructor is defined after both classes.
class DoorState;
class DoorController : public Game::Core::StateController<DoorState> {
public:
    explicit DoorController(Injection::Context& parent);
};
class DoorState : public State {
public:
    void Initialize() override {}
    void Dispose() override { ++disposed; }
    DoorController* controller = nullptr;
    Journal* journal = nullptr;
    int disposed = 0;
    INJECT_FIELDS(controller, journal)
};

DoorController::DoorController(Injection::Context& parent) : StateController(parent) {
    // Called from this constructor because the object is not yet a DoorController while its base
    // is being built, and the states look it up under that type.
    WireStates(this);
}

}  // namespace

TEST(StateController, StatesSeeTheControllerAndTheParentsObjects) {
    Injection::Context root;
    Journal journal;
    root.Install(&journal);
    DoorController door(root);
    auto state = std::make_unique<DoorState>();
    DoorState* raw = state.get();
    door.SwitchToState(std::move(state));
    EXPECT_EQ(raw->controller, &door);
    EXPECT_EQ(raw->journal, &journal);
    // The controller is registered in its own context, which sees root's journal, and root itself
    // stays unchanged.
    EXPECT_FALSE(root.Contains<DoorController>());
    door.Dispose();
    // Reading raw after Dispose works because the state's destruction is still queued; the queue
    // must not be drained or cleared before this line.
    EXPECT_EQ(raw->disposed, 1);
    Platform::MainThread::Clear();
}
