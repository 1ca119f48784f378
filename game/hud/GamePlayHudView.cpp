#include "game/hud/GamePlayHudView.h"

#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/ItemIconPath.h"
#include "game/hud/TextLabel.h"
#include "game/hud/UIGameView.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::UI {

REGISTER_COMPONENT(GamePlayHudView);

void GamePlayHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_uiGameView", _uiGameView);
}

void GamePlayHudView::SetModel(Game::Domain::GameModel* model) {
    if (_model) _model->RemoveObserver(this);
    _model = model;
    if (_model) {
        _model->AddObserver(this);
        OnModelChanged();
    }
}

void GamePlayHudView::OnObjectChanged(::Core::IObservable*) {
    OnModelChanged();
}

void GamePlayHudView::OnModelChanged() {
    auto* screen = _uiGameView.Get();
    auto* layout = screen ? screen->Layout() : nullptr;
    if (!_model || !layout) return;
    auto label = [](std::shared_ptr<TextLabel>& held, Platform::Handle<Platform::UI::Text>& text) {
        if (!held && text.Get()) held = std::make_shared<TextLabel>(text.Get());
        return held;
    };
    auto& m = *_model;
    if (auto* icon = layout->_coinIcon.Get())
        icon->SetSpritePath(
            ItemIconPath::Resolve("Sprites/IconUI/Icon_UI_Coin_Top", std::to_string(m.Hotel)));
    if (auto l = label(_cash, layout->_cashText))
        _cashTween = Orl::OrlUtil::UpdateTxt(m.MoorvaleCash(), l, 1.0f);
    if (auto l = label(_gem, layout->_gemText)) _gemTween = Orl::OrlUtil::UpdateTxt(m.Gem, l, 1.0f);
    if (auto l = label(_clover, layout->_cloverText))
        _cloverTween = Orl::OrlUtil::UpdateTxt(m.Clover, l, 1.0f);
    // The level shown is the prestige level: levels of earlier prestige resets count too.
    if (auto* level = layout->_levelText.Get()) {
        const int prestige = m.LoadLvl() + MaxLevels * m.GetPrestigeResetTimes(m.Hotel);
        level->SetText(std::to_string(prestige));
    }
    if (auto l = label(_progress, layout->_progressText)) {
        if (l->GetText().empty()) l->SetText("0/" + std::to_string(MaxProgress));
        _progressTween =
            Orl::OrlUtil::UpdateProgressTxt(m.LoadLvl(), MaxLevels, MaxProgress, m.LoadProgress(), l);
    }
    if (auto* bar = layout->_progressBar.Get())
        bar->SetFillAmount(
            MaxProgress > 0 ? static_cast<float>(m.LoadProgress()) / static_cast<float>(MaxProgress) : 0.0f);
    screen->ProgressBasedSetup();
}

void GamePlayHudView::ShowDeveloperButton(bool shown) {
    if (auto* button = DeveloperButton()) button->SetActive(shown);
}

Platform::GameObject* GamePlayHudView::DeveloperButton() const {
    auto* screen = _uiGameView.Get();
    auto* layout = screen ? screen->Layout() : nullptr;
    return layout ? layout->_developerButton.Get() : nullptr;
}

Platform::GameObject* GamePlayHudView::HotelsButton() const {
    auto* screen = _uiGameView.Get();
    auto* layout = screen ? screen->Layout() : nullptr;
    return layout ? layout->_hotelsButton.Get() : nullptr;
}

void GamePlayHudView::OnDestroy() {
    SetModel(nullptr);
}

}  // namespace Game::UI
