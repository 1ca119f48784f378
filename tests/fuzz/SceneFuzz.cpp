// Scenes and templates: object nodes of any shape are built and copied, then the world is cleared.
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/text/BoundedJson.h"
#include "tests/fuzz/FuzzTarget.h"

MOORVALE_FUZZ_TARGET(Scene) {
    FuzzSupport::QuietOnce();
    const std::string text(FuzzSupport::Text(data, size));
    Platform::Application::ResetForTests();
    Platform::SceneManager::LoadSceneFromJson("Fuzz", text);
    auto doc = Platform::BoundedJson::Parse(text);
    if (!doc.is_discarded()) {
        if (auto t = Platform::Template::FromJson(doc, "fuzz")) {
            auto* a = Platform::Object::Instantiate(*t);
            if (a) Platform::Object::Instantiate(a);  // a copy of a copy goes through Serialize
        }
    }
    Platform::Application::ResetForTests();
    return 0;
}
