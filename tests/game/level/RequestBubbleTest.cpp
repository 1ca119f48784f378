/*
 * Drives guest request bubbles and a billboard through the engine frame by frame and inspects the
 * scene between frames. The fixture clears engine state before the level is built, points the
 * level seam at its own manager, and undoes this after the test. Its helpers walk from a guest
 * view to the emote object, then to the bubble controller and the image on its sprite renderer,
 * and the tests compare that image with what the sprite loader gives for the same path. Icons
 * arrive some frames after a request, so frames must be stepped between asking and checking.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/data/InventoryType.h"
#include "game/core/util/OrlUtil.h"
#include "game/level/characters/CameraController.h"
#include "game/level/characters/guests/RequestBillboardController.h"
#include "game/level/characters/guests/UnitController.h"
#include "game/level/characters/guests/UnitView.h"
#include "game/level/places/entities/Billboard.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Canvas.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using Game::Config::InventoryType;
using Game::Level::Unit::RequestBillboardController;
using Game::Level::Unit::UnitController;
using Game::Level::Unit::UnitView;

// Lets a test move the player by assigning a field; both buff times read as zero and the buff
// setters do nothing.
class PlayerAt : public Game::Level::IPlayerBuffs {
public:
    Platform::Vector3 at;
    Platform::Vector3 GetPlayerPosition() const override { return at; }
    int GetRemainBuffTime() const override { return 0; }
    void SetRemainBuffTime(int) override {}
    int GetRemainBuffCarryTime() const override { return 0; }
    void GetBuffedSpeedUnicornOnly() override {}
};

class RequestBubbleTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        // The callback looks gm up at each call and captures this fixture, so it must not stay
        // installed once the fixture is gone.
        Orl::OrlUtil::Level.Set(SeamFakes::Level([this] { return gm.get(); }));
    }
    void TearDown() override {
        // The billboard test gives the manager a pointer to this fixture's player member, so that
        // link is dropped while the fixture is still whole.
        gm->Player = nullptr;
        Dask::Core::Seams::ResetAll();
        // A static flag: left set, it would carry over into later tests in the same process.
        Game::Level::CameraController::pausePan = false;
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Application::Step();
    }
    // A failed load records a failure and returns null. ASSERT_TRUE cannot be used here because it
    // needs a function that returns void, hence the separate null check.
    UnitView* Guest(const char* name = "Prefab/Guest") {
        auto tmpl = Platform::Template::Load(name);
        EXPECT_TRUE(tmpl);
        if (!tmpl) return nullptr;
        auto* go = Platform::Object::Instantiate(*tmpl, nullptr);
        return go->GetComponent<UnitView>();
    }
    static RequestBillboardController* Bubble(UnitView* view) {
        auto* emote = view->Emote();
        return emote ? emote->GetComponent<RequestBillboardController>() : nullptr;
    }
    // Null may mean no bubble, no renderer or no image yet, so tests that expect null first assert
    // that the bubble exists.
    static std::shared_ptr<const Platform::Image> Shown(UnitView* view) {
        auto* bubble = Bubble(view);
        auto* sprite = bubble ? bubble->SpriteRenderer() : nullptr;
        return sprite ? sprite->image() : nullptr;
    }
    // Image checks compare shared pointers, not pixels, so they rely on the loader handing out the
    // same object for the same path.
    static std::shared_ptr<const Platform::Image> Icon(InventoryType type) {
        return Platform::SpriteLoader::Load(RequestBillboardController::IconPath(type));
    }

    PlayerAt player;
};

TEST_F(RequestBubbleTest, EveryKindAGuestCanAskForHasItsIconUnderItsMemberName) {
    const std::pair<InventoryType, const char*> named[] = {
        {InventoryType::SodaCan, "Sprites/IconUI/Icon_UI_SodaCan"},
        {InventoryType::Sake, "Sprites/IconUI/Icon_UI_Sake"},
        {InventoryType::Onigiri, "Sprites/IconUI/Icon_UI_Onigiri"},
        {InventoryType::PaperAndCoal, "Sprites/IconUI/Icon_UI_PaperAndCoal"},
    };
    for (auto [type, path] : named) EXPECT_EQ(RequestBillboardController::IconPath(type), path);
    // Walks the enum by number and skips the kinds a guest cannot request. A request kind numbered
    // above 10 would not be covered until this bound is raised.
    for (int k = 1; k <= 10; ++k) {
        const auto type = static_cast<InventoryType>(k);
        if (!Orl::OrlUtil::IsRequestInventory(type)) continue;
        EXPECT_TRUE(Icon(type)) << "content holds no icon for " << RequestBillboardController::IconPath(type);
    }
}

TEST_F(RequestBubbleTest, EachGuestLookAsksWithItsBubbleAndTheIconComesAFrameLater) {
    for (const char* look : {"Prefab/Guest", "Prefab/GuestB"}) {
        UnitView* view = Guest(look);
        ASSERT_TRUE(view && view->Emote()) << look;
        ASSERT_TRUE(Bubble(view)) << look;
        EXPECT_FALSE(view->Emote()->activeSelf()) << look << ": a new figure shows no bubble";
        UnitController guest(view, *context);
        guest.ShowEmote(InventoryType::SodaCan);
        EXPECT_EQ(guest.Emote, InventoryType::SodaCan);
        EXPECT_TRUE(view->Emote()->activeSelf());
        EXPECT_FALSE(Shown(view)) << "loads as icons do, not inside the call";
        Frames(2);
        // Without this, a missing icon would make both sides of the next comparison null and let
        // it pass with nothing shown.
        ASSERT_TRUE(Icon(InventoryType::SodaCan));
        EXPECT_EQ(Shown(view), Icon(InventoryType::SodaCan)) << look;
        guest.HideEmote();
        EXPECT_FALSE(view->Emote()->activeSelf());
        EXPECT_EQ(guest.Emote, InventoryType::None);
        // One bubble over the guest: the figure's own, no marker beside it.
        int emotes = 0;
        // The argument true takes in inactive objects, which matters because HideEmote has just
        // switched the bubble off.
        for (auto* child : view->GetComponentsInChildren<Platform::Transform>(true))
            if (child->gameObject()->name() == "Emote") ++emotes;
        EXPECT_EQ(emotes, 1) << look;
    }
}

TEST_F(RequestBubbleTest, TheLatestRequestWinsAndAMissingIconLeavesTheBubbleEmptyAndLogs) {
    UnitView* view = Guest();
    ASSERT_TRUE(view && Bubble(view));
    view->ShowEmote(InventoryType::SodaCan);
    view->ShowEmote(InventoryType::Onigiri);  // asked again before the first icon came
    // Enough frames for both loads to finish, so a late SodaCan image would have had its chance to
    // replace Onigiri.
    Frames(3);
    EXPECT_EQ(Shown(view), Icon(InventoryType::Onigiri));

    LevelTest::LogCapture log;
    view->ShowEmote(InventoryType::None);  // "Icon_UI_None" is no picture
    Frames(2);
    EXPECT_FALSE(Shown(view)) << "the last icon does not stay up for a request it does not show";
    EXPECT_TRUE(log.Has("Icon_UI_None"));

    // A guest that leaves before its icon came: the late load finds nobody and does nothing.
    {
        UnitController guest(Guest(), *context);
        guest.ShowEmote(InventoryType::Sake);
        guest.Dispose();
    }
    // Nothing is checked afterwards: the test passes if the pending load completes without
    // touching the disposed guest.
    Frames(3);
}

TEST_F(RequestBubbleTest, ABillboardFacesTheCameraOnOneFrameInFiveAndHidesItsCanvasFarFromThePlayer) {
    auto* camObject = Platform::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Platform::Camera>();
    auto* rigObject = Platform::GameObject::Create("Rig");
    auto* rig = rigObject->AddComponent<Game::Level::CameraController>();
    Game::Level::CameraController::pausePan = true;  // the rig stays where the test puts it
    auto* playerObject = Platform::GameObject::Create("Player");
    rig->SetPlayerTarget(playerObject->transform());

    // The billboard sits on the root and its canvas on a child; ref 3 links the field to the
    // component whose id is 3, while ids 1 and 2 belong to the objects.
    auto tmpl = Platform::Template::FromJson(nlohmann::json::parse(R"({"root": {
        "name": "Bubble", "id": 1,
        "components": [{"type": "Billboard", "fields": {"_canvas": {"ref": 3}}}],
        "children": [{"name": "Canvas", "id": 2, "transform": "RectTransform",
                      "components": [{"type": "Canvas", "id": 3}]}]}})"),
                                             "test billboard");
    ASSERT_TRUE(tmpl);
    auto* board = Platform::Object::Instantiate(*tmpl, nullptr);
    auto* canvas = board->transform()->Find("Canvas")->gameObject()->GetComponent<Platform::UI::Canvas>();
    ASSERT_TRUE(canvas);

    // The camera turns a little every frame; the billboard catches up on its own frames only.
    std::vector<int> turnedOn;
    Platform::Quaternion last = board->transform()->rotation();
    // The pitch of 30 is there from the first step, so a facing at f = 0 already differs from an
    // unrotated board. After that the camera gains 3 degrees a frame, 15 between two facings.
    for (int f = 0; f < 21; ++f) {
        const auto cameraTurn = Platform::Quaternion::Euler(30, 3.0f * f, 0);
        camObject->transform()->SetRotation(cameraTurn);
        Frames(1);
        const auto now = board->transform()->rotation();
        if (!(now == last)) {
            turnedOn.push_back(Platform::Time::frameCount());
            EXPECT_TRUE(now == cameraTurn) << "faces the camera as it stands that frame";
        }
        last = now;
    }
    // One frame in five falls at least four times within 21 frames, whatever the phase.
    ASSERT_GE(turnedOn.size(), 4u);
    // The first gap is left out because the first facing may be off phase: facing at frame 1 with
    // a phase at frame 4 gives a gap of 3, then 5 each time.
    for (size_t i = 2; i < turnedOn.size(); ++i) EXPECT_EQ(turnedOn[i] - turnedOn[i - 1], 5);
    EXPECT_LE(turnedOn[1] - turnedOn[0], 5) << "the first frame faces at once, then its phase";
    // Hidden and shown again off its phase, it faces at once too.
    board->SetActive(false);
    // Stops one frame past a phase. With the last facing at 20 and the count at 22 it steps 4
    // frames to 26, so the single frame after the board is shown again is 27, between the phases
    // 25 and 30.
    Frames(turnedOn.back() + 1 - Platform::Time::frameCount() + 5);  // the frame after its phase
    const auto away = Platform::Quaternion::Euler(10, -70, 0);
    camObject->transform()->SetRotation(away);
    board->SetActive(true);
    Frames(1);
    EXPECT_TRUE(board->transform()->rotation() == away);

    // The canvas rule, with the player walking away and back while the camera follows him.
    EXPECT_TRUE(canvas->enabled()) << "no player yet: left as it is";
    gm->Player.SetBuffs(&player);
    // The steps place the x limit between 15.5 and 16.5 and the z limit between 17.5 and 18.5. The
    // pair at 40, 40 shows that distance hides the canvas while the camera follows the player, but
    // not while it looks elsewhere.
    struct Step {
        Platform::Vector3 player;
        bool followed, shown;
    } steps[] = {
        {{15.5f, 0, 0}, true, true},  {{16.5f, 0, 0}, true, false}, {{0, 0, -17.5f}, true, true},
        {{0, 0, 18.5f}, true, false}, {{40, 0, 40}, false, true},   {{40, 0, 40}, true, false},
        {{2, 0, 2}, true, true},
    };
    for (const Step& s : steps) {
        // The position reported through the buffs interface and the object the camera follows are
        // separate, so both are moved together.
        player.at = s.player;
        playerObject->transform()->SetPosition(s.player);
        if (s.followed)
            rig->SetPlayerTarget(playerObject->transform());
        else
            rig->SetTargetCustom(board->transform(), false);  // the camera shows the bubble instead
        // Five frames contain one of the billboard's own frames whatever its phase.
        Frames(5);
        EXPECT_EQ(canvas->enabled(), s.shown) << "player at " << s.player.x << ", " << s.player.z
                                              << (s.followed ? ", followed" : ", camera away");
    }
}

}  // namespace
