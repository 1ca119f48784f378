/*
 * Builds UI objects in code for tests on top of the engine fixture. A test makes a canvas first,
 * hangs rectangles below its transform and adds components to them; positions then follow from the
 * fixed screen size.
 */
#pragma once
// Shared set-up for UI tests: a clean engine, an 800x600 screen and helpers to build rectangles.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace UiTest {

using namespace Platform;
using namespace Platform::UI;

class UiFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(800, 600, false);
        // The event system is shared, so it is reset on both sides of a test, and on the way out
        // before the engine's own teardown.
        EventSystem::current().Reset();
    }
    void TearDown() override {
        EventSystem::current().Reset();
        EngineFixture::TearDown();
    }

    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size = {100, 100},
                                   Vector2 anchoredPosition = {}) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        // The cast holds because CreateWith gave the object a RectTransform as its transform.
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        // No parent is passed, so this makes a root canvas.
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        c->UpdateCanvas();
        return c;
    }
    template <class T>
    static T* Add(RectTransform* rt) {
        return rt->gameObject()->AddComponent<T>();
    }
};

}  // namespace UiTest
