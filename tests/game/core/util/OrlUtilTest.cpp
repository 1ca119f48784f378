/*
 * Covers the shared game helpers: amounts and intervals derived from progress, parsing of item
 * texts, time texts, counting labels, and loading or delaying work over frames. The helpers reach
 * the level, the texts and the resource loader through replaceable seams, which the fixtures set
 * and reset around each test. Counting labels are driven by stepping the tween manager by hand,
 * while the asynchronous tests advance engine frames. The seams and the tween manager are shared
 * by the whole process, so whatever a test sets must be undone in its teardown.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/config/FirebaseManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/LevelServices.h"
#include "game/core/util/ContentResourceLoader.h"
#include "game/core/util/OrlUtil.h"
#include "kit/utils/MathUtil.h"
#include "platform/engine/Color.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Sprite.h"
#include "tests/game/SeamFakes.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Orl::OrlItemType;
using Orl::OrlUtil;
using Platform::PlayerPrefs;

namespace {

class OrlUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An in-memory store is put in place before the game manager exists, so saving progress in
        // a test works on that store.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Dask::Core::Seams::ResetAll();
        config.DefaultHotel = 1;
        gm = std::make_unique<Game::GameManager>(config);
        // The lambda looks up the manager on each call and captures the fixture, so the seam must
        // not outlive it; TearDown resets it in time.
        OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
    }
    void TearDown() override {
        Dask::Core::Seams::ResetAll();
        PlayerPrefs::SetStore(nullptr);
    }
    // Sets the two inputs that the amount, interval and distance checks vary.
    void Progress(int world, int progress) {
        gm->Model->Hotel = world;
        gm->Model->SaveProgress(progress);
    }
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
};

}  // namespace

TEST_F(OrlUtilTest, CashFormulasFollowProgress) {
    struct Case {
        int progress, request, levelUp;
    };
    // From progress 14 to 20 the request rises from 70 to 80 while the level-up amount stays at
    // 350, so the two do not step at the same points.
    for (const Case& c : {Case{0, 50, 150}, Case{14, 70, 350}, Case{20, 80, 350}}) {
        Progress(1, c.progress);
        EXPECT_EQ(OrlUtil::GetCashRequestAmount(), c.request) << c.progress;
        EXPECT_EQ(OrlUtil::GetCashLevelUpAmount(), c.levelUp) << c.progress;
    }

    const int b = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::bonus_cash);
    // The progress below is a multiple of this value, so a zero would make the check empty.
    ASSERT_GT(b, 0);
    Game::LevelServices::Prestige.Set(std::make_shared<SeamFakes::FakePrestige>(2.7f));  // truncated to 2
    // Ten times the configured step gives exactly ten bonus steps, whatever the default is.
    Progress(1, 10 * b);
    // Prestige 2 times 10 steps times 50, plus the base of 150, gives 1150. An untruncated 2.7
    // would give 1500.
    EXPECT_EQ(OrlUtil::GetCashRwAdsAmount(), 2 * 10 * 50 + 150);
    Progress(3, 10 * b);
    EXPECT_EQ(OrlUtil::GetCashRwAdsAmount(), 150) << "worlds past 2 have no bonus";
    EXPECT_EQ(OrlUtil::CleanerFallAsleepDistance(), 6);
    Progress(2, 0);
    EXPECT_EQ(OrlUtil::CleanerFallAsleepDistance(), 14);
}

TEST_F(OrlUtilTest, InterstitialIntervalGrowsBelowTheThresholdAndHasAFloor) {
    // The limits are read from the default config instead of being written out, so the
    // expectations follow a change of those defaults.
    const int floor = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::time_show_inter_ads);
    const int top = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::max_time_show_inter_ads);
    const int from = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::progress_show_inter_ads);
    const int step = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::time_reduce_inter_ads);
    Progress(1, from);
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), std::max(floor, top));
    // Thirty progress points make ten steps, so one step is three points, each taking one
    // reduction off the top value.
    Progress(1, from + 30);
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), std::max(floor, top - 10 * step));
    // Here -4 / 3 is -1, which lengthens the interval by one step; rounding down would give -2 and
    // lengthen it by two.
    Progress(1, from - 4);  // k = -1: truncation toward zero
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), std::max(floor, top + step));
    Progress(1, 100000);
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), floor);
}

TEST_F(OrlUtilTest, ItemTextsAndEnums) {
    // The part before the underscore serves both as the item type and as the id text, and the part
    // after it as the count.
    auto gem = OrlUtil::ParseStringToItemInfo("2_50");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->Type, OrlItemType::Gem);
    EXPECT_EQ(gem->Id, "2");
    EXPECT_EQ(gem->Count, 50);
    // Without an underscore there is no count, and the result is empty.
    EXPECT_FALSE(OrlUtil::ParseStringToItemInfo("2"));
    // The unreadable middle entry is skipped and its neighbours are kept, so one bad entry does
    // not lose the list.
    EXPECT_EQ(OrlUtil::ParseStringToLstItemInfo("1_10;bad;3_2").size(), 2u);

    // Unlike the parser above, an unknown code still gives a value, an item of type None. Callers
    // have to check the type, not just whether there is a result.
    auto unknown = OrlUtil::ParseStringCodeToItemInfo("nosuchcode_x");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Type, OrlItemType::None);
    EXPECT_EQ(unknown->Id, "");
    EXPECT_EQ(unknown->Count, 0);

    const auto merged =
        OrlUtil::CombineLstItemInfo({Orl::OrlItem(OrlItemType::Cash, 5), Orl::OrlItem(OrlItemType::Gem, 1),
                                     Orl::OrlItem(OrlItemType::Cash, 7)});
    ASSERT_EQ(merged.size(), 2u);
    // The two cash entries add up to 5 + 7 = 12 at the place of the first one, and the gem entry
    // keeps its own.
    EXPECT_EQ(merged[0].Count, 12);

    // Letter case is ignored, and a name that matches nothing, including the empty one, gives
    // None.
    EXPECT_EQ(OrlUtil::ParseEnum<OrlItemType>("gem"), OrlItemType::Gem);
    EXPECT_EQ(OrlUtil::ParseEnum<OrlItemType>(""), OrlItemType::None);
    EXPECT_EQ(OrlUtil::ParseEnum<OrlItemType>("xyz"), OrlItemType::None);

    for (auto [layer, order] : {std::pair{Orl::OrlUILayer::SceneBg, 0},
                                {Orl::OrlUILayer::Popup, 12},
                                {Orl::OrlUILayer::OverPopup1, 14},
                                {Orl::OrlUILayer::Loading, 30}})
        EXPECT_EQ(OrlUtil::GetOrderByUILayer(layer), order);

    EXPECT_TRUE(OrlUtil::IsValidName("Moor_vale.2-x"));
    for (const char* bad : {"", "has space", "naïve", "a;b"}) EXPECT_FALSE(OrlUtil::IsValidName(bad)) << bad;
    EXPECT_TRUE(OrlUtil::IsRequestInventory(Game::Config::InventoryType::Onigiri));
    EXPECT_FALSE(OrlUtil::IsRequestInventory(Game::Config::InventoryType::Towel));
    // The id is cut down to its hundreds: 305 becomes 300.
    EXPECT_EQ(OrlUtil::FilterSkinTypeFromId(305), 300);
    EXPECT_EQ(OrlUtil::GetEntityTypeLocalization(Orl::EntityType::Soda), "Soda");
}

TEST_F(OrlUtilTest, TimeTexts) {
    // 3725 is 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(OrlUtil::FormatTime(3725), "01:02:05");
    EXPECT_EQ(OrlUtil::FormatTime(0), "00:00:00");
    // Answers one key with a pattern and returns any other key unchanged.
    Game::LevelServices::Texts.Set(SeamFakes::Texts([](const std::string& key, const std::string&) {
        return key == "scDateHourMinute" ? std::string("{0}d {1}h {2}m") : key;
    }));
    // 90061 is 86400 + 3600 + 60 + 1. From a day up the text uses the pattern, which has no place
    // for the last second.
    EXPECT_EQ(OrlUtil::FormatTime(90061), "01d 01h 01m");
    // The product is over 12 billion and does not fit in 32 bits, so the first factor is made
    // 64-bit to widen the whole multiplication. The extra 59 shows that the remainder survives
    // too.
    const auto [d, h, m, s] = OrlUtil::HandleTime(int64_t{400} * 86400 * 365 + 59);
    EXPECT_EQ(d, 400 * 365);
    EXPECT_EQ(s, 59);
}

namespace {

// Keeps each text written through SetText in order. The starting text is not in that list, so its
// front is the first text the helper wrote.
struct FakeLabel : Orl::ITextLabel {
    explicit FakeLabel(std::string t) : text(std::move(t)) {}
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override {
        text = t;
        shown.push_back(t);
    }
    void SetColor(const Platform::Color& c) override { color = c; }
    std::string text;
    std::vector<std::string> shown;
    Platform::Color color = Platform::Color::black();
};

// Steps the tweens by hand in slices of 0.05 s, so a test does not depend on real time. The
// callers run longer than the tween lasts when they need its final text.
void RunTweens(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f)
        Platform::Tweening::TweenManager::Instance().Update(0.05f, 0.05f);
}

class OrlUtilTextEffects : public OrlUtilTest {
protected:
    void SetUp() override {
        // The base setup resets all seams, so it has to run before the text lookup is set here.
        OrlUtilTest::SetUp();
        Platform::Tweening::TweenManager::Instance().KillAll();
        Game::LevelServices::Texts.Set(SeamFakes::Texts([](const std::string& key, const std::string&) {
            return key == "txtMax" ? std::string("MAX") : key;
        }));
    }
    void TearDown() override {
        // The tween manager is a singleton; a count still running would otherwise carry on into
        // the next test.
        Platform::Tweening::TweenManager::Instance().KillAll();
        OrlUtilTest::TearDown();
    }
};

}  // namespace

TEST_F(OrlUtilTextEffects, CountingTextsFollowTheFourCases) {
    using Utilities::MathUtil;
    struct Case {
        const char* start;
        int amount;
        bool tweens;
        int firstLo, firstHi;  // bounds of the count's first shown step (0, 0: not checked)
        std::string last;
        std::string beforeLast;  // "" when not checked
    };
    // A readable start counts from its own value, and an unreadable one starts between 700 and
    // 999. An amount such as 1500 is counted only up to 999 and then replaced by its short form;
    // if its start is unreadable as well, the final text is written at once and there is no tween.
    const Case cases[] = {
        {"800", 500, true, 500, 800, "500", ""},
        {"abc", 20, true, 700, 999, "20", ""},
        {"1,200", 5, true, 700, 999, "5", ""},  // thousands separators do not read as an integer
        {"800", 1500, true, 800, 999, MathUtil::NiceCash(1500), "999"},
        {"abc", 1500, false, 0, 0, MathUtil::NiceCash(1500), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " -> " + std::to_string(c.amount));
        auto label = std::make_shared<FakeLabel>(c.start);
        auto tween = OrlUtil::UpdateTxt(c.amount, label, 0.5f);
        // A null tween means that the text is already final, so a caller must not chain onto the
        // result unchecked.
        EXPECT_EQ(tween != nullptr, c.tweens);
        RunTweens(1.0f);
        EXPECT_EQ(label->text, c.last);
        ASSERT_FALSE(label->shown.empty());
        // Only a range is checked, because the exact first value depends on how far the first
        // slice carries the count.
        if (c.firstHi) {
            const int first = std::stoi(label->shown.front());
            EXPECT_TRUE(first >= c.firstLo && first <= c.firstHi) << first;
        }
        if (!c.beforeLast.empty()) {
            ASSERT_GE(label->shown.size(), 2u);
            // The value before the last proves that the count stopped at 999 and the short form
            // came as a separate last write.
            EXPECT_EQ(label->shown[label->shown.size() - 2], c.beforeLast);
        }
    }

    // Floats: "###.##" while counting, the number's own text once at 1000 or more.
    auto f = std::make_shared<FakeLabel>("2.5");
    OrlUtil::UpdateTxt(7.25f, f, 0.5f);
    RunTweens(1.0f);
    EXPECT_EQ(f->text, "7.25");
    auto big = std::make_shared<FakeLabel>("n/a");
    // An unreadable start together with a large number skips the count, as in the integer case.
    EXPECT_EQ(OrlUtil::UpdateTxt(2000.5f, big, 0.5f), nullptr);
    EXPECT_EQ(big->text, "2000.5");

    // Prefix and suffix are cut before reading and put around every shown value.
    auto p = std::make_shared<FakeLabel>("x120 pts");
    ASSERT_NE(OrlUtil::UpdateTxtWithPrefixSuffix(150, p, "x", " pts", 0.5f), nullptr);
    RunTweens(1.0f);
    // The count starts from the 120 inside the text, so the first shown value must still begin
    // with x12. Had the prefix stopped the number from being read, it would start elsewhere.
    EXPECT_EQ(p->shown.front().rfind("x12", 0), 0u) << p->shown.front();
    EXPECT_EQ(p->text, "x150 pts");
    auto q = std::make_shared<FakeLabel>("x?");
    // What is left after cutting the prefix is no number and the amount is large, so the text is
    // written directly, with the prefix put back.
    EXPECT_EQ(OrlUtil::UpdateTxtWithPrefixSuffix(5000, q, "x", "", 0.5f), nullptr);
    EXPECT_EQ(q->text, "x" + MathUtil::NiceCash(5000));
}

TEST_F(OrlUtilTextEffects, ALabelGoneMidCountIsLeftAlone) {
    auto label = std::make_shared<FakeLabel>("800");
    std::weak_ptr<FakeLabel> weak = label;
    auto tween = OrlUtil::UpdateTxt(1500, label, 0.5f);
    // Stops in the middle of the 0.5 s count, so the tween is still running when its label goes
    // away.
    RunTweens(0.2f);
    label.reset();
    // The test holds the tween but no label, so a label that was still alive here would have to be
    // owned by the count.
    EXPECT_TRUE(weak.expired()) << "the running count does not keep the label alive";
    RunTweens(1.0f);  // no write into the freed label (the sanitizers would tell)
}

TEST_F(OrlUtilTextEffects, ProgressTextCountsTheLastStepsOrShowsMax) {
    struct Case {
        const char* start;
        int lvl;
        bool tweens;
        const char* last;
    };
    // maxLevel 3, maxProgress 10, amount 6.
    const Case cases[] = {
        {"6/10", 1, false, "6/10"},  // already showing it
        {"3/10", 1, true, "6/10"},  {"3/10", 3, true, "MAX"}, {"MAX", 1, true, "6/10"},
        {"MAX", 3, false, "MAX"},   {"abc", 1, false, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " lvl " + std::to_string(c.lvl));
        auto label = std::make_shared<FakeLabel>(c.start);
        auto tween = OrlUtil::UpdateProgressTxt(c.lvl, 3, 10, 6, label);
        EXPECT_EQ(tween != nullptr, c.tweens);
        RunTweens(1.5f);
        EXPECT_EQ(label->text, c.last);
        if (c.tweens && std::string(c.last) != "MAX") {
            // The count shows three steps up to the amount: 6 - 3 = 3, so it begins at 3/10 even
            // when the label said MAX before.
            EXPECT_EQ(label->shown.front(), "3/10");
        }
    }
}

// The game sets no lookup of its own: the texts come from the shipped translation table.
TEST_F(OrlUtilTextEffects, WithoutALookupTheTopLevelAndLongWaitsReadFromTheTranslationTable) {
    // Removes the lookup that the fixture's setup installed; otherwise its fixed MAX would hide
    // the table.
    Game::LevelServices::Texts.Reset();
    Platform::Localization::ResetForTests();
    ASSERT_TRUE(Platform::Localization::LoadFromContent());
    // The same calls run in two languages, so a text fixed in code or kept from the first round
    // would fail in the second.
    for (auto [language, max, wait] :
         {std::tuple{"en", "MAX", "01d 01h 01m"}, std::tuple{"vi", "TỐI ĐA", "01n 01g 01p"}}) {
        SCOPED_TRACE(language);
        Platform::Localization::SetLanguage(language);
        auto label = std::make_shared<FakeLabel>("3/10");
        OrlUtil::UpdateProgressTxt(3, 3, 10, 6, label);
        RunTweens(1.5f);
        EXPECT_EQ(label->text, max);
        EXPECT_EQ(OrlUtil::FormatTime(90061), wait);
    }
    // The language and the loaded table are shared by the process and are put back for later
    // tests.
    Platform::Localization::ResetForTests();
}

TEST_F(OrlUtilTextEffects, PriceColourShowsWhetherThePlayerHasEnough) {
    gm->Model->Cash = 100;
    FakeLabel label("");
    // A price equal to the cash held counts as affordable; only the 101 below exceeds it.
    OrlUtil::TogglePriceColorNotEnough(label, Orl::OrlItem(OrlItemType::Cash, 100));
    EXPECT_EQ(label.color, Platform::Color::white());
    OrlUtil::TogglePriceColorNotEnough(label, Orl::OrlItem(OrlItemType::Cash, 101));
    // Compared in 8-bit channels, so small rounding differences in the float colour do not matter.
    EXPECT_EQ(Platform::Color32(label.color), Platform::Color32(254, 88, 28, 255));
}

namespace {

struct FakeRequest : Orl::ResourceRequest {
    FakeRequest(std::any a, int polls) : asset(std::move(a)), pollsLeft(polls) {}
    // Each poll uses up one count, which is why the counter is mutable in a const method. Starting
    // from 3, the polls see 2, 1 and 0 and the fourth one reports done; starting from 0, the first
    // one does.
    bool IsDone() const override { return --pollsLeft < 0; }
    std::any Asset() const override { return asset; }
    std::any asset;
    mutable int pollsLeft;
};

class OrlUtilAsync : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        // The loader seam is shared by the process and goes before the engine is torn down.
        OrlUtil::Resources.Reset();
        EngineTest::EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(OrlUtilAsync, ResourcesLoadOverFramesAndAreTypeChecked) {
    OrlUtil::Resources.Set(std::make_shared<SeamFakes::FakeResourceLoader>(
        [](const std::string& path) -> std::shared_ptr<Orl::ResourceRequest> {
            // A missing resource is given as a finished request with no asset, so the type check
            // has to cope with an empty value.
            if (path == "missing") return std::make_shared<FakeRequest>(std::any{}, 0);
            return std::make_shared<FakeRequest>(std::any{std::string("icon:" + path)}, 3);
        }));
    std::optional<std::string> seen;
    auto load = OrlUtil::LoadResourceAsync<std::string>(
        "Icons/Gem", [&](const std::optional<std::string>& r) { seen = r; });
    EXPECT_FALSE(load.IsCompleted()) << "the load is polled once per frame";
    // Five frames cover the four polls that the request needs.
    Frames(5);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Result(), std::optional<std::string>("icon:Icons/Gem"));
    // The callback gets the same value that the task holds, so a caller may use either.
    EXPECT_EQ(seen, load.Result());

    // The request delivers a string, so asking for an int ends in an empty result and not in an
    // exception.
    auto wrongType = OrlUtil::LoadResourceAsync<int>("Icons/Gem");
    auto missing = OrlUtil::LoadResourceAsync<std::string>("missing");
    Frames(5);
    ASSERT_TRUE(wrongType.IsCompleted() && missing.IsCompleted());
    EXPECT_EQ(wrongType.Result(), std::nullopt);
    EXPECT_EQ(missing.Result(), std::nullopt);

    OrlUtil::Resources.Reset();
    auto noLoader = OrlUtil::LoadResourceAsync<std::string>("Icons/Gem");
    // With no loader there is nothing to poll, and the task is complete on return without a frame.
    EXPECT_TRUE(noLoader.IsCompleted());
    EXPECT_EQ(noLoader.Result(), std::nullopt);
}

// The game's own loader over the content folder: pictures as sprites, tables as text, and nothing
// for a path that is missing or would leave the content root.
TEST_F(OrlUtilAsync, ContentLoaderReadsPicturesAndTextsFromTheContentFolder) {
    OrlUtil::Resources.Set(std::make_shared<Orl::ContentResourceLoader>());
    using SpritePtr = std::shared_ptr<const Platform::UI::Sprite>;
    auto sprite = OrlUtil::LoadResourceAsync<SpritePtr>("Sprites/IconUI/Icon_UI_SodaCan");
    auto text = OrlUtil::LoadResourceAsync<std::string>("Configs/ConfigShop");
    // The same path as the sprite above, asked for as text: the requested type decides whether the
    // content fits.
    auto pictureAsText = OrlUtil::LoadResourceAsync<std::string>("Sprites/IconUI/Icon_UI_SodaCan");
    auto missing = OrlUtil::LoadResourceAsync<std::string>("Configs/NoSuchTable");
    // This path and the absolute one lead out of the content folder; they must complete with an
    // empty result like any missing file, so the caller needs no special case.
    auto outside = OrlUtil::LoadResourceAsync<std::string>("../CMakeLists");
    auto absolute = OrlUtil::LoadResourceAsync<std::string>("/etc/passwd");
    EXPECT_FALSE(sprite.IsCompleted()) << "a load finishes on a later frame";
    EXPECT_FALSE(text.IsCompleted());
    Frames(3);
    // These five tasks share one result type and fit in one list; the sprite task has another type
    // and is checked on its own.
    for (auto* t : {&text, &pictureAsText, &missing, &outside, &absolute}) ASSERT_TRUE(t->IsCompleted());
    ASSERT_TRUE(sprite.IsCompleted());
    ASSERT_TRUE(sprite.Result().has_value());
    // The result may be present and still hold a null pointer, so both levels are checked before
    // the size is read.
    ASSERT_NE(*sprite.Result(), nullptr);
    EXPECT_GT((*sprite.Result())->size().x, 0.0f);
    ASSERT_TRUE(text.Result().has_value());
    EXPECT_FALSE(text.Result()->empty());
    EXPECT_EQ(pictureAsText.Result(), std::nullopt) << "a picture is not a text";
    EXPECT_EQ(missing.Result(), std::nullopt);
    EXPECT_EQ(outside.Result(), std::nullopt);
    EXPECT_EQ(absolute.Result(), std::nullopt);
}

TEST_F(OrlUtilAsync, InvokeTaskRunsTheActionAfterItsDelay) {
    int runs = 0;
    // The action refers to a local variable, so it has to run before this test returns.
    auto task = OrlUtil::InvokeTask([&] { ++runs; }, 0.25f);
    Frames(10);  // about 167 ms at 60 frames a second
    EXPECT_EQ(runs, 0);
    // The delay of 0.25 s is 15 frames at this rate: 10 frames fall short of it and 20 pass it,
    // with a margin on both sides.
    Frames(10);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(task.IsCompleted());
}
