// What a player sees when a place is bought, as world 1's templates lay it out: a room sparkles; a
// station sparkles and then plays its feedback (the building swells, a burst, a buzz). Templates
// written before the feedback existed still load and sell. A bought room redraws its look through
// its model, with exactly one observer whatever its state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/level/places/areas/AreaController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/level/places/rooms/RoomView.h"
#include "game/level/places/stations/FishFootMassageController.h"
#include "game/level/places/stations/SaunaController.h"
#include "game/level/places/stations/StationStates.h"
#include "game/level/places/stations/ToiletController.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/level/RoomLevelFixture.h"

using namespace Game::Level;

namespace {

// These tests buy places built from templates and watch what plays over the frames that follow.
// Run moves the engine and the level's clock by the same step and calls back after each frame,
// because a burst or an ordering slip may be over by the time the run ends. Place, PlaceWithout
// and the edited template supply the objects, and BuildRoom ties a room to its view. Purchases are
// fired on the buy spot without a wallet, so the results depend on the place alone.
class PlaceFeedbackTest : public LevelTest::RoomLevelFixture {
protected:
    // A template as it was written before a field existed.
    Platform::GameObject* PlaceWithout(const std::string& path, std::initializer_list<const char*> fields) {
        auto tmpl = Platform::Template::Load(path);
        EXPECT_TRUE(tmpl) << path;
        // The template's root is copied into a new document, so erasing fields leaves the loaded
        // template as it was. Fields are taken from the first component only, which must therefore
        // be the place's view. Erasing a key that is absent does nothing, so a misspelt name would
        // leave the template unchanged.
        nlohmann::json doc = {{"root", tmpl->root()}};
        for (const char* f : fields) doc["root"]["components"][0]["fields"].erase(f);
        auto old = Platform::Template::FromJson(doc, path + " (old)");
        EXPECT_TRUE(old);
        // The object is kept in the fixture's list, and one engine step runs before the caller
        // sees it.
        objects.push_back(Platform::Object::Instantiate(*old, nullptr));
        Platform::Application::Step();
        return objects.back();
    }
    // Engine frames (tweens, particles) and the level's clock together, each frame checked.
    void Run(float seconds, const std::function<void()>& eachFrame = {}) {
        // The level's clock moves by the engine's own frame time before the timer updates, so
        // tweens and level delays stay in step. The callback comes last and sees the finished
        // frame. The loop relies on a frame time above zero to end.
        for (float t = 0; t < seconds; t += Platform::Time::deltaTime()) {
            Platform::Application::Step();
            now += Platform::Time::deltaTime();
            timer.Update();
            timer.LateUpdate();
            if (eachFrame) eachFrame();
        }
    }
    // Inactive children are searched too: a station's sparkle object is switched off until the
    // purchase and would otherwise not be found. Returns null when no emitter has the name.
    static Platform::ParticleSystem* Emitter(Platform::GameObject* root, const std::string& name) {
        for (auto* ps : root->GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->gameObject()->name() == name) return ps;
        return nullptr;
    }
    static Game::Config::RoomConfig Room(int number, int price) {
        Game::Config::RoomConfig cfg;
        cfg.Number = number;
        cfg.Area = 1;
        cfg.PricePurchase = price;
        // All rows ask for progress 0, so no upgrade here waits for progress.
        cfg.Lvls = {{0, 0, 2, 10, 30, 5}, {300, 0, 1.5f, 20, 60, 10}, {600, 0, 1, 30, 90, 15}};
        return cfg;
    }
    // As the entity module builds a room: the tables fill the view's record, the room reads it.
    RoomController* BuildRoom(RoomView* view, const Game::Config::RoomConfig& cfg) {
        // The record must be set first, since this constructor takes no config and the room reads
        // its number and prices from the view. Call it once per test: the fixture holds a single
        // room, and a second one would destroy the first while gm->Rooms still points to it.
        view->SetConfig(cfg);
        room = std::make_unique<RoomController>(view, 1, *context);
        gm->Rooms.push_back(room.get());
        room->Initialize();
        return room.get();
    }
};

TEST_F(PlaceFeedbackTest, ABoughtRoomSparklesOnceItIsPaid) {
    auto* object = Place("Prefab/Moorvale1/Room2");
    auto* view = object->GetComponent<RoomView>();
    auto* sparkle = Emitter(object, "SparkleRoom");
    ASSERT_TRUE(view && sparkle);
    BuildRoom(view, Room(2, 60));
    EXPECT_EQ(room->Model.ID, "Hotel1Room2") << "the room is built from its view's record";
    EXPECT_EQ(room->Model.PricePurchase, 60);
    Run(0.5f);
    ASSERT_FALSE(room->Model.IsPurchased);
    EXPECT_FALSE(sparkle->isPlaying()) << "no sparkle before the purchase";

    room->ItemBuyUpdate()->FireItemUnlockWithGem();
    // The flag starts from the state right after the purchase and then gathers over the frames, so
    // a short burst counts even if it has ended when Run returns.
    bool sparkled = sparkle->isPlaying();
    Run(1.0f, [&] { sparkled |= sparkle->particleCount() > 0; });
    EXPECT_TRUE(room->Model.IsPurchased);
    EXPECT_TRUE(sparkled);
    EXPECT_EQ(view->RoomFeedBack(), nullptr) << "the shipped rooms set no feedback";
}

TEST_F(PlaceFeedbackTest, ABoughtStationSparklesThenPlaysItsFeedback) {
    Game::Config::ToiletConfig toiletCfg;
    toiletCfg.Area = 1;
    toiletCfg.PricePurchase = 200;
    Game::Config::FishFootMassageConfig massageCfg;
    massageCfg.Area = 1;
    // Not 1: a massage whose toilet namesake is bought (the first case) starts bought.
    massageCfg.Number = 5;
    massageCfg.PricePurchase = 200;
    // Building the controller and reaching the feedback are functions because the view types
    // differ and share no common accessor here; the loop below can then treat all stations alike.
    struct Case {
        const char* path;
        std::function<std::unique_ptr<StationController>(Platform::GameObject*)> build;
        std::function<Platform::FeedbackPlayer*(Platform::GameObject*)> feedback;
    };
    // Copies the shared settings and changes just the number, so each station gets its own
    // identity: Sauna2 is built as number 2 and TeaRoom3 as number 3.
    auto cfgNumbered = [&](int n) {
        auto c = toiletCfg;
        c.Number = n;
        return c;
    };
    const Case cases[] = {
        {"Prefab/Moorvale1/Toilet1",
         [&](Platform::GameObject* o) {
             return std::make_unique<ToiletController>(o->GetComponent<ToiletView>(), cfgNumbered(1),
                                                       *context);
         },
         [](Platform::GameObject* o) { return o->GetComponent<ToiletView>()->ToiletFeedback(); }},
        {"Prefab/Moorvale1/Sauna2",
         [&](Platform::GameObject* o) {
             // SaunaController serves both the sauna and the tea room. The entity type passed in
             // tells them apart, and both take a toilet config.
             return std::make_unique<SaunaController>(o->GetComponent<SaunaView>(), Orl::EntityType::Sauna,
                                                      cfgNumbered(2), *context);
         },
         [](Platform::GameObject* o) { return o->GetComponent<SaunaView>()->SaunaFeedback(); }},
        {"Prefab/Moorvale1/TeaRoom3",
         [&](Platform::GameObject* o) {
             return std::make_unique<SaunaController>(o->GetComponent<SaunaView>(), Orl::EntityType::TeaRoom,
                                                      cfgNumbered(3), *context);
         },
         [](Platform::GameObject* o) { return o->GetComponent<SaunaView>()->SaunaFeedback(); }},
        {"Prefab/Moorvale1/FishFootMassage1",
         [&](Platform::GameObject* o) {
             return std::make_unique<FishFootMassageController>(o->GetComponent<FishFootMassageView>(),
                                                                massageCfg, *context);
         },
         [](Platform::GameObject* o) { return o->GetComponent<FishFootMassageView>()->SaunaFeedback(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* object = Place(c.path);
        ASSERT_TRUE(object);
        // Feedback and sparkle are looked up before the station is built, so a template that lacks
        // either one fails here rather than after the purchase.
        auto* feedback = c.feedback(object);
        auto* sparkle = Emitter(object, "SparkleRoom");
        ASSERT_TRUE(feedback && sparkle);
        auto station = c.build(object);
        station->Initialize();
        ASSERT_TRUE(dynamic_cast<StationReadyToPurchaseState*>(station->CurrentState()));
        // Half a second passes unbought to show that neither effect starts merely because the
        // station is on sale.
        Run(0.5f);
        EXPECT_EQ(feedback->Plays(), 0);
        EXPECT_FALSE(sparkle->gameObject()->activeSelf());

        station->ItemBuyUpdate()->FireItemUnlockWithGem();
        // Latches if in some frame the feedback has played while the sparkle object is still off.
        // Checking both at the end could not tell which came first; starting in the same frame is
        // accepted.
        bool feedbackBeforeSparkle = false;
        Run(2.0f,
            [&] { feedbackBeforeSparkle |= feedback->Plays() > 0 && !sparkle->gameObject()->activeSelf(); });
        EXPECT_TRUE(station->Model.IsPurchased);
        EXPECT_TRUE(sparkle->gameObject()->activeSelf());
        EXPECT_FALSE(feedbackBeforeSparkle);
        ASSERT_EQ(feedback->Plays(), 1);
        // Stops the case here when nothing was recorded, as the next lines read the first entry.
        ASSERT_FALSE(feedback->Played().empty());
        EXPECT_EQ(feedback->Played()[0].kind, Platform::FeedbackKind::ScalePunch);
        EXPECT_EQ(feedback->Played()[0].what, "Meshes") << "the building swells";
        EXPECT_FALSE(feedback->IsPlaying()) << "and is done within the two seconds";
        // The station is disposed before its pointer goes out of scope, so the next case starts
        // with this one's work ended.
        station->Dispose();
    }
}

TEST_F(PlaceFeedbackTest, TemplatesWithoutFeedbackOrSparkleStillLoadAndSell) {
    // With both fields gone the view has neither effect to play, and the purchase must still run
    // through to IsPurchased.
    auto* object = PlaceWithout("Prefab/Moorvale1/Toilet1", {"_toiletFeedback", "_sparkleRoom"});
    auto* view = object->GetComponent<ToiletView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ToiletFeedback(), nullptr);
    EXPECT_EQ(view->Items().size(), 2u);
    Game::Config::ToiletConfig cfg;
    cfg.Number = 1;
    cfg.Area = 1;
    cfg.PricePurchase = 200;
    ToiletController toilet(view, cfg, *context);
    toilet.Initialize();
    toilet.ItemBuyUpdate()->FireItemUnlockWithGem();
    Run(2.0f);
    EXPECT_TRUE(toilet.Model.IsPurchased);
    toilet.Dispose();

    // The sauna is checked for loading only. Its other fields are read back to show that a missing
    // one does not disturb its neighbours.
    auto* sauna = PlaceWithout("Prefab/Moorvale1/Sauna2", {"_saunaFeedback"})->GetComponent<SaunaView>();
    ASSERT_TRUE(sauna);
    EXPECT_EQ(sauna->SaunaFeedback(), nullptr);
    EXPECT_EQ(sauna->Items().size(), 2u);
    EXPECT_TRUE(sauna->Line()) << "the fields around the new one still read";
}

TEST_F(PlaceFeedbackTest, ARoomFeedbackIsReadFromItsTemplate) {
    auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Room1");
    ASSERT_TRUE(tmpl);
    nlohmann::json doc = {{"root", tmpl->root()}};
    // The new child carries the component that the view's field will refer to. The id has to be
    // unused elsewhere in the template and must equal the ref written below, or the view would not
    // find its feedback.
    doc["root"]["children"].push_back(
        {{"name", "RoomFeedback"},
         {"components",
          {{{"type", "FeedbackPlayer"},
            {"id", 990001},
            {"fields", {{"_effects", {{{"kind", "Haptic"}, {"intensity", 0.4}}}}}}}}}});
    doc["root"]["components"][0]["fields"]["_roomFeedback"] = {{"ref", 990001}};
    auto edited = Platform::Template::FromJson(doc, "Room1 with feedback");
    ASSERT_TRUE(edited);
    objects.push_back(Platform::Object::Instantiate(*edited, nullptr));
    auto* view = objects.back()->GetComponent<RoomView>();
    // The reference is read right after instantiation, with no engine step between, so it must be
    // resolved by then.
    ASSERT_TRUE(view && view->RoomFeedBack());
    ASSERT_EQ(view->RoomFeedBack()->Effects().size(), 1u);
    EXPECT_EQ(view->RoomFeedBack()->Effects()[0].kind, Platform::FeedbackKind::Haptic);
}

TEST_F(PlaceFeedbackTest, ABoughtRoomRedrawsItsLookThroughItsModelInEveryState) {
    // Saved before the room is built, so that it starts out bought and available rather than for
    // sale.
    gm->Model->SavePlaceIsPurchased("Hotel1Room1");
    auto* object = Place("Prefab/Moorvale1/Room1");
    auto* view = object->GetComponent<RoomView>();
    ASSERT_TRUE(view && view->InsideWalls());
    BuildRoom(view, Room(1, 60));
    auto shownLook = [&] {
        int shown = -1;
        auto& looks = view->InsideWalls()->MeshesLvs();
        // Gives the index of the one active look, -1 when none is active and -2 when there are
        // several. With looks 0 and 2 both active, shown becomes 0 and then -2, and stays -2
        // whatever follows, so an old look left on cannot pass for a correct redraw.
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (looks[i] && looks[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    };
    ASSERT_EQ(shownLook(), 0);
    // The count in the first state is the measure for the later ones. A state that added its
    // observer without the old one leaving would raise it.
    const int observers = room->Model.ObserverCount();
    struct Step {
        const char* what;
        std::function<void()> act;
        int lvl, look, wantShown;
    };
    // The steps run in this order on one room, since a guest must arrive before leaving. The
    // wanted index comes from RoomController's own mapping, so the test checks that the redraw
    // follows the model, not how looks are numbered.
    const Step steps[] = {
        {"available", [] {}, 1, 2, RoomController::InsideLookIndex(2, 1)},
        {"occupied", [&] { room->GuestArrived(); }, 1, 0, RoomController::InsideLookIndex(0, 1)},
        {"dirty", [&] { room->GuestLeft(); }, 2, 1, RoomController::InsideLookIndex(1, 2)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(room->Model.ObserverCount(), observers) << "a state switch leaves one observer";
        room->Model.Lvl = s.lvl;
        room->Room()->VisualIndex = s.look;
        // Comes after both the level and the look are set, so the observer redraws once from a
        // matching pair.
        room->Model.SetChanged();
        EXPECT_EQ(shownLook(), s.wantShown);
    }
}

}  // namespace
