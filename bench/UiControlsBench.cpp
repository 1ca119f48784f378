// Cost of the heavier widget paths: opening and closing a 50-option drop-down list (copies of
// the row template), and typing into a filtered, limited input field.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// Creates an object of the given size under the parent. The unchecked cast holds because
// CreateWith is asked for a RectTransform as the object's transform.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    return rt;
}

// The application and the event system are shared by all benchmarks in the process, so both are
// reset before the new canvas is built.
Canvas* Screen800() {
    Application::ResetForTests();
    Screen::SetResolution(800, 600, false);
    EventSystem::current().Reset();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->UpdateCanvas();
    return canvas;
}

void BM_DropdownOpenClose50(benchmark::State& state) {
    Canvas* canvas = Screen800();
    RectTransform* rt = Rect("Dropdown", canvas->transform(), {160, 30});
    rt->gameObject()->AddComponent<UI::Image>();
    // Template, Content, Item and Label are nested in that order. The item with its Toggle is the
    // row that gets copied for the options.
    RectTransform* tpl = Rect("Template", rt, {160, 300});
    RectTransform* content = Rect("Content", tpl, {160, 30});
    RectTransform* item = Rect("Item", content, {160, 30});
    item->gameObject()->AddComponent<UI::Image>();
    item->gameObject()->AddComponent<Toggle>();
    auto* label = Rect("Label", item, {160, 30})->gameObject()->AddComponent<UI::Text>();
    auto* d = rt->gameObject()->AddComponent<Dropdown>();
    d->listTemplate = Handle<RectTransform>(tpl);
    d->itemText = Handle<UI::Text>(label);
    std::vector<std::string> options;
    for (int i = 0; i < 50; ++i) options.push_back("Option " + std::to_string(i));
    d->AddOptions(options);
    // Called by hand, once the template, the label and the options are in place.
    d->Awake();
    // A pass is a full open and close including the frame step. Without that step the closed lists
    // would pile up from one pass to the next.
    for (auto _ : state) {
        d->Show();
        d->Hide();
        Application::Step();  // the closed list is freed at the end of the frame
    }
    // Counted per option, so the figure can be compared with a list of another length.
    state.SetItemsProcessed(state.iterations() * 50);
    Application::ResetForTests();
}
BENCHMARK(BM_DropdownOpenClose50);

// Each pass types 64 characters against a limit of 48, so even if the filter let everything
// through, the last 16 would meet a full field.
void BM_InputFieldType64(benchmark::State& state) {
    Canvas* canvas = Screen800();
    RectTransform* rt = Rect("Field", canvas->transform(), {300, 40});
    rt->gameObject()->AddComponent<UI::Image>();
    auto* label = Rect("Text", rt, {280, 40})->gameObject()->AddComponent<UI::Text>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->textComponent = Handle<UI::Text>(label);
    field->SetContentType(ContentType::EmailAddress);
    field->SetCharacterLimit(48);
    // TextInput names no target, so the field has to be active to receive what is typed.
    field->ActivateInputField();
    const std::string chars = "abc.def@ghi.jk_lmn-opq.rst";
    for (auto _ : state) {
        // The 26 characters repeat, so '@' comes up at 7, 33 and 59 and the e-mail filter meets it
        // more than once. Each view covers one byte, which is a whole character because the string
        // is plain ASCII.
        for (int i = 0; i < 64; ++i)
            EventSystem::current().TextInput(std::string_view(&chars[i % chars.size()], 1));
        // Empties the field so that the next pass starts from the same state instead of typing
        // into a full one.
        field->SetText("");
    }
    state.SetItemsProcessed(state.iterations() * 64);
    // The event system goes first, while the field it was sending text to still exists.
    EventSystem::current().Reset();
    Application::ResetForTests();
}
BENCHMARK(BM_InputFieldType64);

}  // namespace
