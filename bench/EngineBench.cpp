#include <benchmark/benchmark.h>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/SceneManager.h"

namespace {
class Spinner : public Platform::MonoBehaviour {
public:
    void Update() override { transform()->Rotate({0, 1, 0}); }
};

void Boot() {
    Platform::Clock::UseVirtual(true);
    Platform::Application::ResetForTests();
    Platform::Debug::SetStderrEnabled(false);
    Platform::SceneManager::LoadScene("Boot");
    Platform::Debug::SetStderrEnabled(true);
}
}  // namespace

// One headless frame of the boot scene as shipped (one object, no game components yet).
static void BM_HeadlessFrameEmptyBoot(benchmark::State& state) {
    Boot();
    for (auto _ : state) Platform::Application::Step();
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_HeadlessFrameEmptyBoot);

// Frame cost with N updating behaviours, a stand-in for a busy world.
static void BM_HeadlessFrameBehaviours(benchmark::State& state) {
    Boot();
    for (int i = 0; i < state.range(0); ++i) Platform::GameObject::Create("s")->AddComponent<Spinner>();
    for (auto _ : state) Platform::Application::Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_HeadlessFrameBehaviours)->Arg(100)->Arg(1000);
