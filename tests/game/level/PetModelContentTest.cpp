// Every pet of the pet table has a model of its own, and equipping it puts that model on the pet's
// figure, where it is drawn and posed by the figure's animations; a pet without a model keeps the
// look it had rather than turning invisible.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/config/ConfigManager.h"
#include "game/level/characters/pet/PetView.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/MeshRenderer.h"

using namespace Game::Level;

namespace {

// Builds one pet figure from its prefab for each test. The tests swap models on it through view
// and use Drawn to collect the visible renderers that hang below a given model.
class PetModelContentTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use view without a
    // null check; TearDown still runs.
    void SetUp() override {
        Platform::Application::ResetForTests();
        Orl::Config::ConfigManager::Init();
        auto tmpl = Platform::Template::Load("Prefab/Moorvale1/Pet0");
        ASSERT_TRUE(tmpl);
        view = Platform::Object::Instantiate(*tmpl, nullptr)->GetComponent<PetView>();
        ASSERT_TRUE(view);
    }
    void TearDown() override { Platform::Application::ResetForTests(); }
    // The drawn parts under the object.
    static std::vector<Platform::MeshRenderer*> Drawn(Platform::GameObject* under) {
        std::vector<Platform::MeshRenderer*> drawn;
        for (auto* r : Platform::MeshRenderer::Visible()) {
            // The walk starts at the renderer's own transform, so a renderer sitting on the object
            // itself counts too; it ends at a root, whose parent is null.
            for (auto* t = r->transform(); t; t = t->parent())
                if (t == under->transform()) {
                    drawn.push_back(r);
                    break;
                }
        }
        return drawn;
    }
    PetView* view = nullptr;
};

// One figure goes through all the rows, so from the second row on each swap must also retire the
// model of the row before.
TEST_F(PetModelContentTest, EachPetRowsModelBuildsIsDrawnOnTheFigureAndTakesItsPose) {
    auto& rows = Orl::Config::ConfigManager::ConfigPet.Records();
    ASSERT_FALSE(rows.empty());
    std::set<std::string> names;
    for (auto& row : rows) {
        SCOPED_TRACE("pet " + std::to_string(row.Id));
        Platform::GameObject* before = view->Model();
        view->SwapModel(row.Id);
        Platform::GameObject* model = view->Model();
        // These two are ASSERTs because the lines below dereference model, and an unchanged
        // pointer would mean the previous row's model gets measured again.
        ASSERT_TRUE(model);
        ASSERT_NE(model, before);
        names.insert(model->name());
        EXPECT_EQ(model->transform()->parent(), view->UnitView()->transform()) << "worn by the figure";
        EXPECT_EQ(view->UnitView()->Body(), model->transform()) << "the figure's poses move the new model";
        if (before) EXPECT_FALSE(before->activeSelf()) << "the old model is gone";

        const auto drawn = Drawn(model);
        EXPECT_GE(drawn.size(), 4u);
        // Highest part origin, not mesh edge: parts at heights 0.2 and 0.6 give 0.6 and pass,
        // while a highest origin of exactly 0.5 fails.
        float top = 0;
        for (auto* r : drawn) {
            EXPECT_GT(r->color().a, 0.5f);
            const auto s = r->transform()->lossyScale();
            // The smallest axis decides: a scale of (1, 1, 0) is flat and fails, as does a
            // mirrored, negative axis.
            EXPECT_GT(std::min({s.x, s.y, s.z}), 0.0f);
            const auto p = r->transform()->position();
            EXPECT_GE(p.y, 0.0f) << "above the floor";
            EXPECT_LT(Platform::Vector3::Distance(p, view->UnitView()->transform()->position()), 1.5f)
                << "pet-sized, on its figure";
            top = std::max(top, p.y);
        }
        EXPECT_GT(top, 0.5f) << "tall enough to be seen beside the player";
    }
    // The set folds equal names together, so three rows of which two share a model name would give
    // 2 against 3.
    EXPECT_EQ(names.size(), rows.size()) << "every pet looks like itself";
}

TEST_F(PetModelContentTest, APetWithoutAModelKeepsTheLookItHad) {
    // A real model goes on first, so there is a look to keep when the unknown id 999 follows.
    view->SwapModel(1);
    Platform::GameObject* model = view->Model();
    ASSERT_TRUE(model);
    view->SwapModel(999);
    EXPECT_EQ(view->Model(), model);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(view->UnitView()->Body(), model->transform());
    EXPECT_FALSE(Drawn(model).empty());
}

}  // namespace
