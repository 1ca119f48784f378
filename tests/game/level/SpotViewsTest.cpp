// The spot views as a player sees them: a fill bar over a spot follows the work left on it, an item
// shows its free or used look and its bath water, and a cabin door swings open and shuts behind the
// guest. The views are built from template text, so the field names content uses are checked too.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/level/places/entities/FillBarView.h"
#include "game/level/places/entities/ItemFillBarView.h"
#include "game/level/places/entities/ItemReusableView.h"
#include "game/level/places/entities/ItemRoomController.h"
#include "game/level/places/stations/ItemToiletCabineView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

using namespace Game::Level;
using nlohmann::json;

namespace {

// Builds spot views from JSON templates, binds them to spot controllers or calls them directly,
// and checks what the scene then shows. The free functions and FillBarSpot write the templates, in
// which a field's "ref" names the id of an object or component elsewhere in the same tree. The
// fixture runs on a virtual clock stepped by hand at 60 frames a second, so tests state how much
// time passes before they look. Fill bars are driven by changing the spot's model and calling
// SetChanged, while looks, water and doors are driven through the view's own methods.
json Child(const char* name, int id, json components = json::array(), bool active = true) {
    return {{"name", name}, {"id", id}, {"active", active}, {"components", std::move(components)}};
}

class SpotViewsTest : public ::testing::Test {
protected:
    // Time moves only through Application::Step, by 1/60 s a frame, so animation checks give the
    // same result on a fast or a slow machine.
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Platform::Application::ResetForTests();
        Platform::Application::SetHeadlessFrameStep(1.0 / 60);
    }
    // Tweens are killed before the objects go, because a door still turning would otherwise hold a
    // transform that has been destroyed. The application is reset last, once the scene is empty.
    void TearDown() override {
        Platform::Tweening::TweenManager::Instance().KillAll();
        for (auto* o : _objects) Platform::Object::DestroyImmediate(o);
        Platform::Application::ResetForTests();
    }
    // Returns an object that has already lived one frame, and the fixture keeps it for TearDown to
    // destroy. A test that must act before Start has to instantiate its template itself.
    Platform::GameObject* Make(json root) {
        auto tmpl = Platform::Template::FromJson(json{{"root", std::move(root)}}, "spot");
        auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
        _objects.push_back(object);
        // Start runs on the first frame.
        Platform::Application::Step();
        return object;
    }
    // Steps whole frames until the time is covered, so a time that is not a multiple of 1/60 s is
    // rounded up: 0.15 s takes about 9 frames.
    static void Seconds(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) Platform::Application::Step();
    }
    // A spot view of the given kind with a fill bar: holder, marker, fill image and sparkle.
    static json FillBarSpot(const char* view, const char* barType) {
        // Ids 20, 23 and 24 belong to components, 21 and 22 to whole objects, and 25 and 26 are
        // the objects that carry the fill image and the sparkle. Holder and marker start inactive
        // and the sparkle does not play on awake, so when a test sees one of them on, the view has
        // switched it on.
        return {
            {"name", "Spot"},
            {"components",
             json::array({{{"type", view}, {"fields", {{"_type", "Clean"}, {"_fillBar", {{"ref", 20}}}}}}})},
            {"children",
             json::array(
                 {{{"name", "Bar"},
                   {"components", json::array({{{"type", "FillBarView"},
                                                {"id", 20},
                                                {"fields",
                                                 {{"fillbarType", barType},
                                                  {"_holder", {{"ref", 21}}},
                                                  {"_marker", {{"ref", 22}}},
                                                  {"_fillImage", {{"ref", 23}}},
                                                  {"_sparkle", {{"ref", 24}}}}}}})},
                   {"children",
                    json::array(
                        {Child("Holder", 21, json::array(), false), Child("Marker", 22, json::array(), false),
                         Child("Fill", 25,
                               json::array(
                                   {{{"type", "Image"}, {"id", 23}, {"fields", {{"type", "Filled"}}}}})),
                         Child("Sparkle", 26,
                               json::array({{{"type", "ParticleSystem"},
                                             {"id", 24},
                                             {"fields", {{"_playOnAwake", false}}}}}))})}}})}};
    }
    // Objects that TearDown destroys. A test that destroys one itself must take it out of this
    // list first or straight after, or it would be destroyed twice.
    std::vector<Platform::GameObject*> _objects;
};

TEST_F(SpotViewsTest, TheFillBarFollowsTheWorkLeftOnItsSpot) {
    struct Case {
        const char* what;
        const char* barType;
        float duration, nominal;
        bool holderShown, markerShown, sparkles;
        float fill;
    };
    // The expected fill is the duration over the nominal, held between 0 and 1: 2 of 4 gives 0.5,
    // 5 of 4 gives 1 and -0.1 of 2 gives 0. A nominal of 0 gives 0 while the holder still shows,
    // because the holder depends on work being left and not on the fill.
    const Case cases[] = {
        {"half the work left", "Else", 2, 4, true, false, false, 0.5f},
        {"a toilet's bar shows its marker while work is left", "Toilet", 4, 4, true, true, false, 1.0f},
        {"done: the bar hides and sparkles", "Toilet", 0, 4, false, false, true, 0.0f},
        {"overshot below zero: still empty", "Else", -0.1f, 2, false, false, true, 0.0f},
        {"no nominal work: an empty bar, not a division by zero", "Else", 1, 0, true, false, false, 0.0f},
        {"more left than nominal: a full bar", "Else", 5, 4, true, false, false, 1.0f},
    };
    for (const auto& c : cases) {
        auto* object = Make(FillBarSpot("ItemReusableView", c.barType));
        auto* view = object->GetComponent<ItemReusableView>();
        ASSERT_TRUE(view && view->FillBar()) << c.what;
        // The spot lives for one pass of the loop, while its view stays in the scene until
        // TearDown, so the view has to cope with losing its model.
        ItemRoomController spot(object->transform(), 0.75f, ItemType::Clean, view, 1, 0);
        ASSERT_EQ(view->Model(), &spot.Model()) << "the spot's view is bound to the spot's model";
        // Binding draws the empty spot (and sparkles); each case starts from a quiet bar.
        view->FillBar()->Sparkle()->Stop();
        spot.Model().Duration = c.duration;
        spot.Model().DurationNominal = c.nominal;
        // No frame is stepped between this call and the checks, so the bar has to be redrawn from
        // within SetChanged itself.
        spot.Model().SetChanged();
        FillBarView* bar = view->FillBar();
        EXPECT_EQ(bar->Holder()->activeSelf(), c.holderShown) << c.what;
        EXPECT_EQ(bar->Marker()->activeSelf(), c.markerShown) << c.what;
        EXPECT_EQ(bar->Sparkle()->isEmitting(), c.sparkles) << c.what;
        EXPECT_FLOAT_EQ(bar->FillImage()->fillAmount(), c.fill) << c.what;
    }
}

TEST_F(SpotViewsTest, ASpotBoundBeforeItsViewStartsIsDrawnAtStartAndTheViewOutlivesTheSpot) {
    // Make is not used here because it steps a frame, and Start would then have run before the
    // spot was bound.
    auto tmpl = Platform::Template::FromJson(json{{"root", FillBarSpot("ItemReusableView", "Else")}}, "spot");
    auto* object = Platform::Object::Instantiate(*tmpl, nullptr);
    _objects.push_back(object);
    auto* view = object->GetComponent<ItemReusableView>();
    {
        // The inner scope ends the spot's life while the view is still in the scene. The last two
        // arguments come back as Area 1 and RoomIndex 3.
        ItemRoomController spot(object->transform(), 0.75f, ItemType::Clean, view, 1, 3);
        EXPECT_EQ(spot.RoomIndex, 3);
        EXPECT_EQ(spot.Area, 1);
        // The work is set and announced before the view's Start has run. The Step below is the
        // first frame, after which the holder must be showing.
        spot.Model().Duration = spot.Model().DurationNominal = 2;
        spot.Model().SetChanged();
        Platform::Application::Step();
        EXPECT_TRUE(view->FillBar()->Holder()->activeSelf()) << "the first frame draws the work left";
    }
    // The spot is gone (its level unloaded first): the view must not reach for its model.
    EXPECT_EQ(view->Model(), nullptr);
    // One more frame with the spot gone, in which a view still using the old model would read
    // freed memory.
    Platform::Application::Step();
    Platform::Object::DestroyImmediate(object);
    // The object was destroyed on the line above and is the sole entry in the list, so removing
    // the last one keeps TearDown from destroying it again.
    _objects.pop_back();
}

// The object's name matters as well as the id: the tests look the material up by name, while the
// bath's fields refer to it by id.
json Material(const char* name, int id, std::array<float, 4> color) {
    return {
        {"name", name},
        {"components", json::array({{{"type", "Material"}, {"id", id}, {"fields", {{"_color", color}}}}})}};
}

// Takes up three ids in a row for its meshes, starting at firstMesh: a first id of 31 uses 31, 32
// and 33. Callers must leave those free, as ids are shared by the whole template.
json Looks(const char* name, int viewId, int firstMesh) {
    json meshes = json::array(), children = json::array();
    for (int i = 0; i < 3; ++i) {
        meshes.push_back({{"ref", firstMesh + i}});
        children.push_back({{"name", "Look"}, {"id", firstMesh + i}});
    }
    return {{"name", name},
            {"components",
             json::array(
                 {{{"type", "ConstructionItemView"}, {"id", viewId}, {"fields", {{"_meshes", meshes}}}}})},
            {"children", children}};
}

// Without materials just the two fields that refer to them are left out. The Normal and Herbal
// objects are still in the tree, so what is tested is a view whose fields are unset.
json Bath(bool withMaterials) {
    json fields = {{"_type", "Clean"},
                   {"_available", {{"ref", 30}}},
                   {"_used", {{"ref", 40}}},
                   {"_waterRenderers", json::array({{{"ref", 51}}, {{"ref", 53}}})}};
    if (withMaterials) {
        fields["_normalWaterMaterial"] = {{"ref", 61}};
        fields["_herbalWaterMaterial"] = {{"ref", 62}};
    }
    return {{"name", "Bath"},
            {"components", json::array({{{"type", "ItemReusableView"}, {"fields", fields}}})},
            {"children",
             json::array({Looks("Free", 30, 31), Looks("Used", 40, 41),
                          Child("Water", 50, json::array({{{"type", "MeshRenderer"}, {"id", 51}}})),
                          Child("Water2", 52, json::array({{{"type", "MeshRenderer"}, {"id", 53}}})),
                          Material("Normal", 61, {0, 0, 1, 1}), Material("Herbal", 62, {0, 1, 0, 1})})}};
}

TEST_F(SpotViewsTest, AnItemShowsOneLookAtATimeAndTakesTheWaterItIsGiven) {
    auto* object = Make(Bath(true));
    auto* view = object->GetComponent<ItemReusableView>();
    // Folds the index and the number of active meshes into one value, so a failed comparison also
    // tells what went wrong: a single active mesh gives its index, none gives -1, two give -3 and
    // three give -4.
    auto shown = [](ConstructionItemView* looks) {
        int index = -1, count = 0;
        for (size_t i = 0; i < looks->MeshesLvs().size(); ++i)
            if (looks->MeshesLvs()[i]->activeSelf()) {
                index = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? index : -count - 1;  // -1: none shown, below: several
    };
    // False selects the used looks and true the free ones, and the number is the index in that
    // list. Both lists are checked after the first two calls, because showing one has to hide what
    // the other showed.
    view->SetVisual(false, 2);
    EXPECT_EQ(shown(view->Used()), 2);
    EXPECT_EQ(shown(view->Available()), -1);
    view->SetVisual(true, 1);
    EXPECT_EQ(shown(view->Available()), 1);
    EXPECT_EQ(shown(view->Used()), -1);
    // Each list holds three looks, so index 7 matches none. The look shown before, index 1, must
    // go out and not linger.
    view->SetVisual(true, 7);
    EXPECT_EQ(shown(view->Available()), -1) << "a look past the list shows none";

    auto* water = object->transform()->Find("Water")->gameObject()->GetComponent<Platform::MeshRenderer>();
    auto* water2 = object->transform()->Find("Water2")->gameObject()->GetComponent<Platform::MeshRenderer>();
    auto material = [&](const char* name) {
        return object->transform()->Find(name)->gameObject()->GetComponent<Platform::Material>();
    };
    // The first renderer is compared by material pointer and the second by colour. Herbal is the
    // green {0, 1, 0, 1} and Normal the blue {0, 0, 1, 1}, so the colours tell the two waters
    // apart.
    view->SetBathtubWater(true);
    EXPECT_EQ(water->sharedMaterial(), material("Herbal"));
    EXPECT_EQ(water2->color(), (Platform::Color{0, 1, 0, 1})) << "every renderer takes the herbal water";
    view->SetBathtubWater(false);
    EXPECT_EQ(water->sharedMaterial(), material("Normal"));
    EXPECT_EQ(water2->color(), (Platform::Color{0, 0, 1, 1}));
}

TEST_F(SpotViewsTest, WaterWithoutItsMaterialStaysAsItIs) {
    auto* object = Make(Bath(false));
    auto* view = object->GetComponent<ItemReusableView>();
    auto* water = object->transform()->Find("Water")->gameObject()->GetComponent<Platform::MeshRenderer>();
    // The colour is read before the calls, so the check does not depend on what a renderer's
    // default colour is.
    const Platform::Color before = water->color();
    view->SetBathtubWater(true);
    view->SetBathtubWater(false);
    EXPECT_EQ(water->sharedMaterial(), nullptr);
    EXPECT_EQ(water->color(), before);
}

TEST_F(SpotViewsTest, TheCabinDoorSwingsOpenAndShutsTwoSecondsAfterTheGuestIsIn) {
    auto* object =
        Make({{"name", "Cabin"},
              {"components",
               json::array({{{"type", "ItemToiletCabineView"},
                             {"fields", {{"_type", "DropInventoryToilet"}, {"_door", {{"ref", 70}}}}}}})},
              {"children", json::array({Child("Hinge", 70)})}});
    auto* view = object->GetComponent<ItemToiletCabineView>();
    ASSERT_TRUE(view->Door());
    auto yaw = [&] { return view->Door()->localEulerAngles().y; };
    view->OpenDoor();
    // The angle must be more than one degree away from both ends at this moment. A door that jumps
    // open, or one that has not begun to move, fails here.
    Seconds(0.15);
    EXPECT_GT(yaw(), 1.0f) << "the door turns, it does not jump";
    EXPECT_LT(yaw(), ItemToiletCabineView::_opneAngle - 1.0f);
    // 0.45 s after the call the swing has to be complete, so its length must lie between 0.15 s
    // and 0.45 s.
    Seconds(0.3);
    EXPECT_NEAR(yaw(), 110.0f, 0.01f);

    view->CloseDoorWithDelay();
    // At 1.8 s the two second delay is still running and the door must not have moved. The next
    // 0.7 s reaches 2.5 s, which leaves about half a second for the closing swing after the delay.
    Seconds(1.8);
    EXPECT_NEAR(yaw(), 110.0f, 0.01f) << "still open while the guest goes in";
    Seconds(0.7);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
    EXPECT_FALSE(view->IsDoorOpen());

    // The next guest opens it before the delay runs out: the pending close is dropped.
    view->OpenDoor();
    Seconds(0.5);
    view->CloseDoorWithDelay();
    // The door is opened again 1 s into the delay. The check comes 2.5 s later, 3.5 s after the
    // close was asked for, so a pending close that had survived would have shut the door by then.
    Seconds(1.0);
    view->OpenDoor();
    Seconds(2.5);
    EXPECT_NEAR(yaw(), 110.0f, 0.01f);
    EXPECT_TRUE(view->IsDoorOpen());
}

}  // namespace
