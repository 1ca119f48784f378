/*
 * Checks asset loading by address and two widgets that sit on top of a toggle and a drop-down. The
 * loading tests write real files to a temporary content folder and step frames until a task
 * completes, since results arrive on a later frame. A missing address ends in an empty result, one
 * logged error and the failure callback, not in an exception. The widget tests compare the value a
 * widget reports with the state of the control beneath it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kit/resources/BriskoAddressables.h"
#include "kit/widgets/UIDropDownEnum.h"
#include "kit/widgets/UIToggleButton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Paths.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace fs = std::filesystem;
using Brisko::Utils::BriskoAddressables;
using TemplatePtr = std::shared_ptr<const Platform::Template>;

namespace {

class AddressMarker : public Platform::MonoBehaviour {};
// No template uses this component, so asking for it tests an asset that loads but lacks the wanted
// part.
class AddressMissing : public Platform::MonoBehaviour {};

// The values have gaps, so they differ from the list positions: Autumn is 5 at position 2 and
// Winter is 9 at position 3. Code that mixes up the two fails the drop-down test.
enum class Season { Spring = 0, Summer = 1, Autumn = 5, Winter = 9 };
MOORVALE_ENUM_NAMES(Season, Spring, Summer, Autumn, Winter)

class AddressablesTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Lamp.json names this component by its type string, so it has to be registered before the
        // template is instantiated.
        Platform::ComponentRegistry::Register<AddressMarker>();
        // The content folder is a process-wide setting; the old one is kept so that TearDown can
        // put it back.
        _previous = Platform::Paths::ContentDir();
        _root = fs::temp_directory_path() / ("moorvale-addr-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "Prefab");
        // The position is not zero on purpose, so that the instantiation test can tell the origin
        // from the template's own placement.
        std::ofstream(_root / "Prefab/Lamp.json")
            << R"({"root": {"name": "Lamp", "position": [4, 5, 6], "components": [{"type": "AddressMarker"}]}})";
        std::ofstream(_root / "Notes.txt") << "hello";
        Platform::Paths::SetContentDir(_root);
        // Drops templates cached under the earlier content folder. TearDown clears the cache
        // again, so the Lamp loaded here does not outlive its file.
        Platform::Template::ClearCache();
    }
    void TearDown() override {
        Platform::Template::ClearCache();
        Platform::Paths::SetContentDir(_previous);
        fs::remove_all(_root);
        EngineFixture::TearDown();
    }
    template <class T>
    static T Finish(Platform::Async::Task<T>& task) {
        // Ten frames are the limit, so a load that never ends fails the check below. That check is
        // an EXPECT because GoogleTest's ASSERT macros work just in functions returning void.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    fs::path _root, _previous;
};

TEST_F(AddressablesTest, MissingAddressLogsOnceCallsFailureAndGivesEmpty) {
    EngineTest::LogCapture log;
    int successes = 0, failures = 0;
    auto task = BriskoAddressables::LoadAssetAsync<TemplatePtr>(
        "Prefab/Nothing", [&](TemplatePtr) { ++successes; }, [&] { ++failures; });
    // Checked before a frame has run: the task must still be open even though the address does not
    // exist.
    EXPECT_FALSE(task.IsCompleted()) << "a load finishes on a later frame";
    EXPECT_EQ(Finish(task), nullptr);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    // One miss, one error. The second miss below raises the count to 2, so the log is written
    // whether or not callbacks were passed.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(",--------address:Prefab/Nothing"), std::string::npos) << log.errors[0];

    // Without callbacks a miss is still only an empty result, never an exception.
    auto text = BriskoAddressables::LoadAssetAsync<std::optional<std::string>>("Nope");
    EXPECT_FALSE(Finish(text).has_value());
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(AddressablesTest, SuccessCallsBackOnceWithTheReturnedAsset) {
    EngineTest::LogCapture log;
    std::vector<TemplatePtr> seen;
    int failures = 0;
    auto task = BriskoAddressables::LoadAssetAsync<TemplatePtr>(
        "Prefab/Lamp", [&](TemplatePtr t) { seen.push_back(t); }, [&] { ++failures; });
    TemplatePtr result = Finish(task);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    // Compares pointers: the callback and the task must deliver the same shared template, not two
    // copies.
    EXPECT_EQ(seen[0], result);
    EXPECT_EQ(failures, 0);

    std::optional<std::string> got;
    auto text = BriskoAddressables::LoadAssetAsync<std::optional<std::string>>(
        "Notes", [&](std::optional<std::string> t) { got = t; });
    EXPECT_EQ(Finish(text), std::optional<std::string>("hello"));
    EXPECT_EQ(got, std::optional<std::string>("hello"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AddressablesTest, InstantiatesAtTheOriginWithoutParentAndFindsComponents) {
    EngineTest::LogCapture log;
    auto task = BriskoAddressables::InstantiateAssetAsync("Prefab/Lamp");
    Platform::GameObject* go = Finish(task);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    // The template says 4, 5, 6, yet an instance made without a parent is placed at the origin.
    EXPECT_EQ(go->transform()->position(), Platform::Vector3{});
    EXPECT_NE(go->GetComponent<AddressMarker>(), nullptr);

    auto marker = BriskoAddressables::InstantiateAssetAsync<AddressMarker>("Prefab/Lamp");
    EXPECT_NE(Finish(marker), nullptr);
    // The prefab exists but has no such component: the result is null and nothing is logged. The
    // missing address further down also gives null, but with an error, so the log tells the two
    // apart.
    auto absent = BriskoAddressables::InstantiateAssetAsync<AddressMissing>("Prefab/Lamp");
    EXPECT_EQ(Finish(absent), nullptr);
    EXPECT_TRUE(log.errors.empty());

    auto missing = BriskoAddressables::InstantiateAssetAsync<AddressMarker>("Prefab/Gone");
    EXPECT_EQ(Finish(missing), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(",--------address:Prefab/Gone"), std::string::npos);
}

class SelectorWidgetsTest : public UiTest::UiFixture {};

TEST_F(SelectorWidgetsTest, ToggleButtonFlipsAndReportsOnlyWhileInteractive) {
    auto* canvas = MakeCanvas("Canvas");
    auto* toggle = Add<Platform::UI::Toggle>(MakeRect("toggle", canvas->transform()));
    auto* button = Add<Brisko::Utils::UIToggleButton>(MakeRect("button", canvas->transform()));
    button->SetToggle(toggle);
    std::vector<bool> reported;
    button->onClickChangeEvent().AddListener([&](bool on) { reported.push_back(on); });

    // Starts from off, so three clicks report on, off, on and leave the toggle on.
    toggle->SetIsOn(false);
    EXPECT_FALSE(button->Value());
    button->OnButtonClick();
    button->OnButtonClick();
    button->OnButtonClick();
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(toggle->isOn());

    // Switching interaction off blocks clicks and their reports, but SetValue from code still
    // reaches the toggle.
    button->SetInteraction(false);
    button->OnButtonClick();
    EXPECT_TRUE(toggle->isOn()) << "ignored while interaction is off";
    EXPECT_EQ(reported.size(), 3u);
    button->SetValue(false);
    EXPECT_FALSE(button->Value()) << "Value still writes the toggle";
}

TEST_F(SelectorWidgetsTest, ToggleButtonReportsTheStateAGroupKeeps) {
    auto* canvas = MakeCanvas("Canvas");
    auto* group = Add<Platform::UI::ToggleGroup>(MakeRect("group", canvas->transform()));
    auto* toggle = Add<Platform::UI::Toggle>(MakeRect("toggle", canvas->transform()));
    toggle->SetGroup(group);
    toggle->SetIsOn(true);
    auto* button = Add<Brisko::Utils::UIToggleButton>(MakeRect("button", canvas->transform()));
    button->SetToggle(toggle);
    std::vector<bool> reported;
    button->onClickChangeEvent().AddListener([&](bool on) { reported.push_back(on); });
    // The click asks the one lit toggle of the group to go off, which the group may refuse. The
    // expected value is read from the toggle after the click, so the report must match the state
    // that was kept and not the one asked for.
    button->OnButtonClick();
    EXPECT_EQ(reported, std::vector<bool>{toggle->isOn()});
}

TEST_F(SelectorWidgetsTest, EnumDropDownListsNamesAndReportsTheChosenMember) {
    auto* canvas = MakeCanvas("Canvas");
    auto* dropDown = Add<Platform::UI::Dropdown>(MakeRect("dropdown", canvas->transform()));
    // An option present beforehand shows that Init replaces the list; appending would leave five
    // entries.
    dropDown->AddOptions(std::vector<std::string>{"stale"});
    auto* selector = Add<Brisko::Utils::UIDropDownEnum<Season>>(MakeRect("selector", canvas->transform()));
    selector->SetDefaultValue(Season::Winter);

    // Without a drop-down the default stands in.
    EXPECT_EQ(selector->Value(), Season::Winter);
    selector->SetDropDown(dropDown);
    selector->Init();
    std::vector<std::string> texts;
    for (auto& o : dropDown->options()) texts.push_back(o.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Spring", "Summer", "Autumn", "Winter"}));
    // A second Init must leave the list alone; filling it again by appending would give 8 options.
    selector->Init();
    EXPECT_EQ(dropDown->options().size(), 4u) << "filled once";

    // Each value has to be turned into a list position and back. Winter has the value 9, which
    // used as a position would lie outside the four options.
    for (Season s : {Season::Autumn, Season::Spring, Season::Winter, Season::Summer}) {
        selector->SetValue(s);
        EXPECT_EQ(selector->Value(), s);
        EXPECT_EQ(dropDown->options()[static_cast<std::size_t>(dropDown->value())].text,
                  Game::Utilities::EnumUtils<Season>::ToString(s));
    }
    // Position 2 is Autumn, whose value is 5, so the selector must translate the position and not
    // cast it.
    dropDown->SetValue(2);  // chosen in the list itself
    EXPECT_EQ(selector->Value(), Season::Autumn);
    // 3 would be a valid position, that of Winter, but no member has this value. The lookup finds
    // nothing and Autumn stays chosen.
    selector->SetValue(static_cast<Season>(3));  // not a member: the choice stays
    EXPECT_EQ(selector->Value(), Season::Autumn);
}

}  // namespace
