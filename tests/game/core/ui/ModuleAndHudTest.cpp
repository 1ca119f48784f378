/*
 * Tests how level modules and HUD mediators are created, injected and paired with their views.
 * Both write their steps to a shared journal, so the tests can check the order of calls across
 * objects. The HUD manager finds a view by its exact type, shows the mediator and, on hiding,
 * keeps the mediator alive until the main-thread queue is drained. That delay lets a mediator
 * close itself from its own handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/level/Module.h"
#include "game/core/ui/HudManager.h"
#include "platform/engine/MainThread.h"

using Game::Core::UI::Mediator;
using Game::Managers::HudManager;
using Game::UI::Hud::IHud;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

struct ReceptionView {};

// Initialize writes through the injected journal pointer, so it only works if the injection has
// happened before. The constructor is inherited, so the view arrives in _view.
class ReceptionModule : public Game::Level::Module<ReceptionView> {
public:
    using Module::Module;
    void Initialize() override { journal->lines.push_back(std::string("init ") + (_view ? "view" : "none")); }
    void Dispose() override { journal->lines.push_back("dispose"); }
    Journal* journal = nullptr;
    INJECT_FIELDS(journal)
};

}  // namespace

TEST(Module, AddModuleCreatesAroundTheViewInjectsAndInitialises) {
    Injection::Context ctx;
    Injection::Injector injector(ctx);
    Journal journal;
    ctx.Install(&journal);
    std::vector<std::unique_ptr<Game::Level::Module<>>> modules;
    ReceptionView view;
    auto& m = Game::Level::AddModule<ReceptionModule>(modules, injector, &view);
    // The cast gives the null pointer a type for the template. A module without a view is still
    // added and initialised, and records "init none".
    Game::Level::AddModule<ReceptionModule>(modules, injector, static_cast<ReceptionView*>(nullptr));
    EXPECT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].get(), &m);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init view", "init none"}));
}

namespace {

struct FakeHud : IHud {
    bool active = false;
    void SetIsActive(bool a) override { active = a; }
};
struct SettingsHud : FakeHud {};
struct DeveloperHud : FakeHud {};
struct PlayHud : FakeHud {};

struct GameView : Game::UI::Hud::IHudViews {
    std::vector<IHud*> huds;
    const std::vector<IHud*>& AllHuds() const override { return huds; }
};

// Records Show and Hide under a name, which tells apart several mediators of one type. The journal
// is null until injection, so neither call may come earlier.
template <class V>
class Recording : public Mediator<V> {
public:
    explicit Recording(std::string name = "") : name(std::move(name)) {}
    void Show() override { journal->lines.push_back("show " + name); }
    void Hide() override { journal->lines.push_back("hide " + name); }
    std::string name;
    Journal* journal = nullptr;
    INJECT_FIELDS(journal)
};
struct SettingsMediator : Recording<SettingsHud> {
    using Recording::Recording;
};
struct DeveloperMediator : Recording<DeveloperHud> {
    using Recording::Recording;
};
struct PlayMediator : Recording<PlayHud> {
    using Recording::Recording;
};

// The order of the members matters: the injector is built from the context declared above it, and
// the manager, declared last, is destroyed first, while the views and the journal still exist.
struct HudFixture : ::testing::Test {
    Injection::Context ctx;
    Injection::Injector injector{ctx};
    Journal journal;
    GameView gameView;
    FakeHud plain;  // a view of another exact type: never paired
    SettingsHud settings, settings2;
    DeveloperHud developer;
    HudManager hud;

    void SetUp() override {
        // The plain view comes first and the second settings view last, so a loose type match or a
        // search from the end would pick the wrong one.
        gameView.huds = {&plain, &developer, &settings, &settings2};
        ctx.Install(&journal, &injector);
        // Registered under the interface type, not under GameView.
        ctx.InstallByType<Game::UI::Hud::IHudViews>(&gameView);
        // The manager is injected last, when the context already holds everything installed above.
        injector.Inject(&hud);
    }
    // Hidden mediators wait in this queue; clearing it keeps what a test left undrained from
    // reaching the next test.
    void TearDown() override { Platform::MainThread::Clear(); }
};

}  // namespace

TEST_F(HudFixture, ShowSingleReplacesTheOpenSingleHud) {
    auto& first = hud.ShowSingle<SettingsMediator>("settings");
    EXPECT_EQ(first.View(), &settings);  // the first view of exactly that type
    EXPECT_TRUE(settings.active);
    auto& second = hud.ShowSingle<DeveloperMediator>("dev");
    // The old HUD is hidden before the new one is shown, so two single HUDs are not shown
    // together.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"show settings", "hide settings", "show dev"}));
    EXPECT_FALSE(settings.active);
    EXPECT_EQ(first.View(), nullptr);  // unmediated, still alive until the queue drains
    EXPECT_EQ(hud.OpenedHud(), &second);
    hud.HideSingle();
    // Hiding again with nothing open must have no effect.
    hud.HideSingle();
    EXPECT_EQ(hud.OpenedHud(), nullptr);
    EXPECT_FALSE(developer.active);
    Platform::MainThread::Drain();
}

TEST_F(HudFixture, HideAdditionalHidesEveryInstanceOfTheTypeLatestFirst) {
    hud.ShowAdditional<SettingsMediator>("s1");
    hud.ShowAdditional<DeveloperMediator>("d");
    hud.ShowAdditional<SettingsMediator>("s2");
    journal.lines.clear();
    hud.HideAdditional<SettingsMediator>();
    // Both settings mediators go, in reverse order of showing, and the developer one between them
    // stays.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hide s2", "hide s1"}));
    EXPECT_EQ(hud.AdditionalCount(), 1u);
}

TEST_F(HudFixture, MediatorThatHidesItselfFromItsHandlerStaysValidUntilTheDrain) {
    struct SelfClosing : Recording<SettingsHud> {
        HudManager* manager = nullptr;
        void Close() {
            // Hides the very object whose method is running. Were it freed at once, the write to
            // name below would touch freed memory.
            manager->HideAdditional<SelfClosing>();
            name = "closed";  // still ours to touch after hiding
        }
    };
    auto& m = hud.ShowAdditional<SelfClosing>();
    m.manager = &hud;
    m.Close();
    EXPECT_EQ(m.name, "closed");
    // Exactly one task was queued, the one for the mediator that closed itself.
    EXPECT_EQ(Platform::MainThread::Drain(), 1);
}

TEST_F(HudFixture, MissingViewIsLoggedAndTheHudIsNotShown) {
    // The fixture's view list has no PlayHud. The caller still gets a mediator to refer to, but
    // without a view neither Show nor Hide is called on it.
    auto& play = hud.ShowAdditional<PlayMediator>("play");
    EXPECT_EQ(play.View(), nullptr);
    EXPECT_TRUE(journal.lines.empty());
    hud.HideAdditional<PlayMediator>();
    EXPECT_TRUE(journal.lines.empty());
}

TEST(Mediator, MediateRejectsAViewOfAnotherType) {
    SettingsMediator m;
    DeveloperHud wrong;
    // The view comes in through its base type, so a mismatch shows only at run time, as a failed
    // cast. Null is accepted and means no view.
    EXPECT_THROW(m.Mediate(&wrong), std::bad_cast);
    m.Mediate(nullptr);
    EXPECT_EQ(m.View(), nullptr);
}
