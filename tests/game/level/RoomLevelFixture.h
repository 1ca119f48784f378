#pragma once
// A level on the engine's virtual clock with area 1 bought, for tests of a room built from the
// shipped templates: the room is disposed and the templates placed here are destroyed before the
// level goes.
#include <memory>
#include <string>
#include <vector>

#include "game/level/places/areas/AreaController.h"
#include "game/level/places/rooms/RoomController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTest {

class RoomLevelFixture : public LevelFixture {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        area1.Number = 1;
        area1.Model.IsPurchased = true;
        gm->Areas = {&area1};
        gm->InvalidateCaches();
    }
    void TearDown() override {
        EndRoom();
        for (auto* o : objects) Platform::Object::DestroyImmediate(o);
        objects.clear();
        Platform::Application::ResetForTests();
        LevelFixture::TearDown();
    }
    // The room and the area leave the level (before the scene they were built on goes).
    void EndRoom() {
        if (room) room->Dispose();
        room.reset();
        gm->Rooms.clear();
        gm->Areas.clear();
    }
    // A template placed in the scene, its views started.
    Platform::GameObject* Place(const std::string& path) {
        auto tmpl = Platform::Template::Load(path);
        EXPECT_TRUE(tmpl) << path;
        if (!tmpl) return nullptr;
        objects.push_back(Platform::Object::Instantiate(*tmpl, nullptr));
        Platform::Application::Step();
        return objects.back();
    }

    Game::Level::AreaController area1;
    std::unique_ptr<Game::Level::RoomController> room;
    std::vector<Platform::GameObject*> objects;
};

}  // namespace LevelTest
