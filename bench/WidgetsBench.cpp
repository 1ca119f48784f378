/*
 * Times two widget helpers: expanding tags in a line of text, and stepping frames over text sizers
 * that have nothing new to measure. The benchmark argument sets the scale, as the number of
 * registered tags in one and of sizers in the other. The tag registry and the application are
 * process-wide, so each case clears the one it uses before and after its run.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "kit/text/TextMarkup.h"
#include "kit/widgets/TextSizer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Expanding an authored line with a few tags through a handful of registered tags.
static void BM_TextMarkupExecute(benchmark::State& state) {
    using Brisko::Utils::TextMarkup;
    using Brisko::Utils::TextMarkupToken;
    // Tags left over from an earlier run would otherwise make the registry larger than the
    // argument says.
    TextMarkup::Clear();
    // The text uses tag0 to tag2, so the argument must be at least 3 for each of them to have a
    // handler. With 20, the other 17 only make the registry bigger.
    for (int i = 0; i < state.range(0); ++i)
        TextMarkup::Register("tag" + std::to_string(i), true,
                             [](const TextMarkupToken& t) { return t["name"].value_or("") + t.InnerText(); });
    const std::string text =
        "Collect <tag0 name=\"coin\"/> and <tag1 name=\"gem\" n=\"3\">x3</tag1> before <tag2 "
        "name=\"clock\"/> runs out.";
    for (auto _ : state) benchmark::DoNotOptimize(TextMarkup::Execute(text));
    state.SetItemsProcessed(state.iterations());
    TextMarkup::Clear();
}
BENCHMARK(BM_TextMarkupExecute)->Arg(3)->Arg(20);

// Frames of a screen holding many text sizers whose texts don't change: the change check alone.
static void BM_TextSizerIdleFrame(benchmark::State& state) {
    // Puts the frames on the virtual clock, so they do not depend on real time.
    Platform::Clock::UseVirtual(true);
    Platform::Application::ResetForTests();
    auto* canvasGo = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("canvas");
    canvasGo->AddComponent<Platform::UI::Canvas>();
    for (int i = 0; i < state.range(0); ++i) {
        auto* box =
            Platform::GameObject::CreateWith<Platform::UI::RectTransform>("box", canvasGo->transform());
        // Kept inactive until the sizer has been given its text, so that it first becomes active
        // fully set up.
        box->SetActive(false);
        auto* text = box->AddComponent<Platform::UI::Text>();
        text->SetText("Label " + std::to_string(i));
        auto* sizer = box->AddComponent<Brisko::Utils::TextSizer>();
        sizer->Text = text;
        box->SetActive(true);
    }
    Platform::Application::Step();  // the one measuring frame
    for (auto _ : state) Platform::Application::Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_TextSizerIdleFrame)->Arg(100);
