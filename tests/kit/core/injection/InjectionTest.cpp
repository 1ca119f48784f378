/*
 * Pins down the rules of a type-keyed object container and of the injector that fills fields from
 * it. Objects go into a Context under their runtime type or under a type named by the caller, and
 * an Injector then sets the listed pointer fields of a target by looking up their types. The tests
 * cover replacement, child contexts, ownership and disposal, and how far an operation has got when
 * it fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"

using Injection::Context;
using Injection::Injector;
using Injection::KeyNotFoundException;

namespace {

struct Config {
    int value = 0;
};
struct Clock {};

// Counts calls instead of keeping a flag, so a double dispose shows up.
class Disposable : public Game::Core::IDisposable {
public:
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

class Controller : public Disposable {
public:
    virtual ~Controller() = default;
};
class RoomController : public Controller {};

// Base and derived both with fields; a state-like object injected through its base pointer.
class BaseState : public Injection::Injectable {
public:
    Config* config() const { return _config; }

private:
    Config* _config = nullptr;
    // Only fields named here are filled. Adding a pointer member without listing it leaves it at
    // null, as happens with Plain.
    INJECT_FIELDS(_config)
};

class IdleState : public BaseState {
public:
    Clock* clock() const { return _clock; }
    Context* context() const { return _context; }

private:
    Clock* _clock = nullptr;
    Context* _context = nullptr;
    // Names the base so that its list is filled as well. The class's own fields come first and the
    // base's after them, which the missing-type test relies on.
    INJECT_FIELDS_BASE(BaseState, _clock, _context)
};

// Lists nothing itself: inherits IdleState's list.
class SleepState : public IdleState {};

struct Plain {
    Config* config = nullptr;  // not listed: never injected
};

}  // namespace

TEST(InjectionContext, InstallMapsTheExactRuntimeTypeAndKeepsTheLastOfAType) {
    Context ctx;
    Config first, second;
    RoomController room;
    Controller* asBase = &room;
    // asBase is declared as Controller* but points at a RoomController, and the entry goes under
    // RoomController.
    ctx.Install(&first, asBase);
    ctx.Install(&second);
    EXPECT_EQ(&ctx.Get<Config>(), &second);
    EXPECT_EQ(&ctx.Get<RoomController>(), &room);
    EXPECT_FALSE(ctx.Contains<Controller>());  // no base-type matching
    EXPECT_THROW(ctx.Get<Controller>(), KeyNotFoundException);

    // Adds a second key for the same object; the entry under its runtime type stays.
    ctx.InstallByType<Controller>(&room);
    EXPECT_EQ(&ctx.Get<Controller>(), asBase);
    EXPECT_EQ(&ctx.Get<RoomController>(), &room);

    ctx.Uninstall(asBase);  // removes the runtime type's entry only
    EXPECT_FALSE(ctx.Contains<RoomController>());
    EXPECT_TRUE(ctx.Contains<Controller>());
    // A context answers for its own type without having been installed.
    EXPECT_EQ(&ctx.Get<Context>(), &ctx);
}

TEST(InjectionContext, MissingTypeErrorNamesTheType) {
    Context ctx;
    try {
        ctx.Get<Config>();
        FAIL();
    } catch (const std::out_of_range& e) {
        // Caught as std::out_of_range, so callers can handle a missing type without naming
        // KeyNotFoundException.
        EXPECT_NE(std::string(e.what()).find("Config"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ctx.TryGet<Config>(), nullptr);
}

TEST(InjectionContext, NullObjectStopsTheInstallAfterTheOnesBeforeIt) {
    Context ctx;
    Config config;
    Clock* none = nullptr;
    Disposable later;
    // Arguments are installed from left to right with no rollback: config is in, the null throws,
    // and later is not reached.
    EXPECT_THROW(ctx.Install(&config, none, &later), std::invalid_argument);
    EXPECT_TRUE(ctx.Contains<Config>());
    EXPECT_FALSE(ctx.Contains<Disposable>());
}

TEST(InjectionContext, ChildSeesTheParentAsItWasAndHandsOutItself) {
    Context root;
    Config config;
    root.Install(&config);
    // The child takes the parent's entries at construction. The clock installed into root
    // afterwards stays unseen, and nothing the child installs flows back.
    Context child(&root);
    Clock clock;
    root.Install(&clock);
    Disposable own;
    child.Install(&own);

    EXPECT_EQ(&child.Get<Config>(), &config);
    EXPECT_FALSE(child.Contains<Clock>());
    EXPECT_FALSE(root.Contains<Disposable>());
    EXPECT_EQ(&child.Get<Context>(), &child);
    EXPECT_EQ(&root.Get<Context>(), &root);
}

TEST(InjectionContext, ChildKeepsSharedObjectsAliveAfterTheParentGoes) {
    auto root = std::make_unique<Context>();
    auto config = std::make_shared<Config>();
    config->value = 7;
    std::weak_ptr<Config> watch = config;
    // Moving empties the local pointer, so once root is gone only the child's own share can keep
    // the object alive.
    root->Install(std::move(config));
    Context child(root.get());
    root.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(child.Get<Config>().value, 7);
}

TEST(InjectionContext, DisposeDisposesEachEntryOnceButNotItselfThenEmpties) {
    Context ctx;
    RoomController room;
    Disposable other;
    Config notDisposable;
    ctx.Install(&room, &other, &notDisposable);
    ctx.InstallByType<Controller>(&room);
    ctx.Dispose();
    // Disposal goes by entry, not by object: room sits under RoomController and Controller, hence
    // two calls.
    EXPECT_EQ(room.disposed, 2);  // mapped under two types
    EXPECT_EQ(other.disposed, 1);
    EXPECT_EQ(ctx.Count(), 0u);
    ctx.Dispose();  // a second dispose of an empty context does nothing
    EXPECT_EQ(room.disposed, 2);
}

TEST(InjectionContext, DisposeSurvivesObjectsThatUninstallThemselves) {
    struct SelfRemoving : Game::Core::IDisposable {
        Context* ctx = nullptr;
        int disposed = 0;
        void Dispose() override {
            ++disposed;
            // Changes the container while it is being walked, and gives up the context's share of
            // the object whose Dispose is still running.
            ctx->Uninstall(this);
        }
    };
    Context ctx;
    auto a = std::make_shared<SelfRemoving>();
    a->ctx = &ctx;
    Disposable b;
    ctx.Install(a, &b);
    std::weak_ptr<SelfRemoving> watch = a;
    // Leaves the context as the sole owner, so the expired check below proves that Dispose let go
    // of it.
    a.reset();
    ctx.Dispose();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(b.disposed, 1);
}

TEST(Injector, FillsOwnAndInheritedFieldsOfTheRuntimeType) {
    Context ctx;
    Config config;
    Clock clock;
    ctx.Install(&config, &clock);
    Injector injector(ctx);

    SleepState sleeping;
    BaseState* asBase = &sleeping;
    // The call sees a BaseState*, yet the fields of IdleState are set too: the list is chosen by
    // the runtime type.
    injector.Inject(asBase);
    EXPECT_EQ(sleeping.config(), &config);
    EXPECT_EQ(sleeping.clock(), &clock);
    EXPECT_EQ(sleeping.context(), &ctx);

    Plain plain;
    injector.Inject(&plain);
    EXPECT_EQ(plain.config, nullptr);
    // A null target is accepted and ignored, unlike a null passed to Install.
    injector.Inject(static_cast<IdleState*>(nullptr));
}

TEST(Injector, MissingFieldTypeFailsAtThatFieldAfterSettingTheEarlierOnes) {
    Context ctx;
    Clock clock;
    ctx.Install(&clock);
    Injector injector(ctx);
    IdleState idle;
    EXPECT_THROW(injector.Inject(&idle), KeyNotFoundException);
    EXPECT_EQ(idle.clock(), &clock);
    EXPECT_EQ(idle.context(), &ctx);
    // Config belongs to the base list, which is reached after clock and context are already set.
    // The failed call does not undo them.
    EXPECT_EQ(idle.config(), nullptr);
}

TEST(InjectionContext, ApplyInstallInjectsEveryObjectAndNeedsAnInjector) {
    Context ctx;
    Config config;
    Clock clock;
    IdleState idle;
    // idle goes in before the objects it needs. The order does not matter, because fields are
    // filled later by ApplyInstall.
    ctx.Install(&idle, &clock, &config);
    // The injector is itself looked up in the context, so without one this fails as any missing
    // type does.
    EXPECT_THROW(ctx.ApplyInstall(), KeyNotFoundException);

    ctx.Install(std::make_shared<Injector>(ctx));
    ctx.ApplyInstall();
    EXPECT_EQ(idle.config(), &config);
    EXPECT_EQ(idle.clock(), &clock);

    Config replacement;
    ctx.Install(&replacement);
    ctx.ApplyInstall();  // every object is injected again
    EXPECT_EQ(idle.config(), &replacement);
}
