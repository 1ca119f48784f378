// Opening the shop popup from the shipped template with every section built: world cash, gems from
// a loaded store catalogue, the daily deals, the event items (a live event runs) and both packs.
// The popup is cached after its first use, so each iteration is one showing's rebuild and the frame
// it waits, then an instant hide.
#include <benchmark/benchmark.h>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/util/ILevelInPlay.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/ShopIAPController.h"
#include "game/shop/UIShopPopup.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

// Stands in as the level in play, so that code asking for it reaches the benchmark's own
// GameManager. The pointer is borrowed: the GameManager has to outlive this object's registration
// in OrlUtil::Level.
class BenchLevel final : public Orl::ILevelInPlay {
public:
    explicit BenchLevel(Game::GameManager* gm) : _gm(gm) {}
    Game::GameManager* CurrentGameManager() const override { return _gm; }
    std::string_view ImplementationName() const override { return "BenchLevel"; }

private:
    Game::GameManager* _gm;
};

// A store that knows every product of the table at once.
nlohmann::json Catalogue() {
    nlohmann::json products = nlohmann::json::array();
    // Walks the loaded shop table, so the config must be initialised before this runs. Rows with
    // an empty ProductId get no store entry: three rows, one of them without an id, give two
    // products.
    for (const auto& r : Orl::Config::ConfigManager::ConfigShop.Records())
        if (!r.ProductId.empty())
            products.push_back({{"ProductId", r.ProductId},
                                {"PriceText", "$" + std::to_string(r.Price)},
                                {"Price", r.Price},
                                {"CurrencyCode", "USD"}});
    return {{"Products", products}};
}

void BM_ShopPopupOpenAllSections(benchmark::State& state) {
    Application::ResetForTests();
    Dask::UI::UIManager::ResetForTests();
    // A fresh in-memory store takes the place of saved preferences, so values from an earlier run
    // cannot change what the popup shows.
    PlayerPrefs::SetStore(std::make_shared<MemoryKeyValueStore>());
    Orl::Config::ConfigManager::Init();
    Game::Config::GameConfig config;
    config.DefaultHotel = 1;
    auto gm = std::make_unique<Game::GameManager>(config);
    gm->Model->Hotel = 1;
    gm->Model->Gem = 1000;
    Orl::OrlUtil::Level.Set(std::make_shared<BenchLevel>(gm.get()));
    Game::Shop::ShopIAPController::ResetForTests();
    GameObject::Create("Shop")->AddComponent<Game::Shop::ShopIAPController>()->Load();
    GameObject::Create("LiveOps")->AddComponent<Game::LiveOps::LiveOpsManager>();
    // Answers inside the call itself, so no frame has to pass before a reply arrives. Only
    // ShopCatalog gets data; any other function name is answered with nullopt.
    auto caller = [](const std::string& name, const nlohmann::json&,
                     std::function<void(std::optional<nlohmann::json>)> answer) {
        answer(name == "ShopCatalog" ? std::optional<nlohmann::json>(Catalogue()) : std::nullopt);
    };
    auto store = std::make_shared<BackendStore>(caller);
    store->LoadCatalogue({});
    // The manager receives the same store that was just asked to load its catalogue, along with
    // the same caller.
    Game::Shop::IAPManager::Install(std::make_unique<Game::Shop::IAPManager>(store, caller));

    auto* root = GameObject::CreateWith<UI::RectTransform>("UIRoot");
    root->AddComponent<UI::Canvas>();
    auto* popups = GameObject::CreateWith<UI::RectTransform>("Popups", root->transform());
    auto* manager = popups->AddComponent<Dask::UI::UIPopupManager>();
    root->AddComponent<Dask::UI::UIManager>();
    // The name is the key that ShowPopup and HidePopup pass below, so this entry has to be in
    // place before the first open.
    manager->database.database.push_back({"Shop", "Prefab/UI/Shop", nullptr});
    // One call runs two frames, one after the showing and one after the hide, and both count
    // towards an iteration's time.
    auto open = [] {
        auto param = std::make_shared<Game::Shop::UIShopPopup::Param>();
        param->openShopItem = Game::Shop::ShopItem::Gem;
        Dask::UI::UIManager::ShowPopup("Shop", param);
        Application::Step();
        Dask::UI::UIManager::HidePopup("Shop", true);
        Application::Step();
    };
    // Runs ahead of the timed loop, so the cost of creating the popup stays out of the figures.
    open();  // the first use makes it
    for (auto _ : state) open();

    Game::Shop::IAPManager::Install(nullptr);
    Dask::UI::UIManager::ResetForTests();
    Game::Shop::ShopIAPController::ResetForTests();
    Game::LiveOps::LiveOpsManager::ResetForTests();
    // Drops the registered BenchLevel before gm is freed, because it holds a raw pointer to that
    // GameManager.
    Orl::OrlUtil::Level.Reset();
    gm.reset();
    Orl::Config::ConfigManager::Clear();
    PlayerPrefs::SetStore(nullptr);
    Application::ResetForTests();
}
BENCHMARK(BM_ShopPopupOpenAllSections)->Unit(benchmark::kMicrosecond);

}  // namespace
