// The mailbox popup opened over a mailbox of 200 mails: the list sorted and the rows in sight set
// up (title, rewards, time left) from the device's copy, as a reopening within the fresh time does.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PopupBenchSupport.h"
#include "game/account/PlayerDataManager.h"
#include "game/progression/PlayerMail.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace {

Orl::MailInventoryServerModel TwoHundredMails() {
    Orl::MailInventoryServerModel inv;
    for (int i = 0; i < 200; ++i) {
        Orl::MailModel m;
        m.MailId = "mail-" + std::to_string(i);
        m.Title = "Mail number " + std::to_string(i);
        m.Desc = "A note from the team.";
        m.StartDate = "2026/0" + std::to_string(1 + i % 9) + "/1" + std::to_string(i % 10) + " 10:00:00";
        m.EndDate = "2099/01/01 00:00:00";
        m.LstRewards = i % 3 == 0 ? "" : "2_" + std::to_string(i) + ";3_5";
        m.IsClaim = i % 5 == 0;
        m.IsRead = i % 2 == 0;
        inv.Mails[*m.MailId] = m;
    }
    return inv;
}

void BM_MailboxOpen200Mails(benchmark::State& state) {
    Application::ResetForTests();
    Dask::UI::UIManager::ResetForTests();
    Localization::LoadFromContent();
    PopupBench::MakePopupLayer();
    auto* data = GameObject::Create("PlayerData")->AddComponent<Game::Account::PlayerDataManager>();
    data->Mail = std::make_shared<Game::Progression::PlayerMail>(TwoHundredMails());
    PopupBench::TimeOpenAndClose(state, "MailBox");
    Dask::UI::UIManager::ResetForTests();
    Game::Account::PlayerDataManager::ResetForTests();
    Application::ResetForTests();
}
BENCHMARK(BM_MailboxOpen200Mails)->Unit(benchmark::kMicrosecond);

}  // namespace
