/*
 * Observes a level's model and redraws its currencies, level and progress on each change. One
 * class serves two places: attached to a game screen it draws into that screen's layout, otherwise
 * into its own widgets. SetModel is the one way in and out of observing, and passing null ends it.
 * Label wrappers are made on first use and kept, so successive updates of a number work on the
 * same object.
 */
#include "game/hud/GamePlayHudView.h"

#include "game/core/level/GameManager.h"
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
    v.Field("_uiGameView", _uiGameView)
        .Field("_cashText", _cashText)
        .Field("_gemText", _gemText)
        .Field("_cloverText", _cloverText)
        .Field("_levelText", _levelText)
        .Field("_progressText", _progressText)
        .Field("_coinIcon", _coinIcon)
        .Field("_progressBar", _progressBar);
}

void GamePlayHudView::SetModel(Game::Domain::GameModel* model) {
    if (_model && !_uiGameView.Get()) {
        // A popup's copy can outlive its level (cached popups stay when a level goes): a model
        // that is no longer the level's went with it and has nobody to stop observing.
        auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
        // Only the address is compared, since the model behind it may be gone. A model that is
        // still the level's is kept and leaves through RemoveObserver below.
        if (!gm || gm->Model != _model) _model = nullptr;
    }
    // The old model is left before the new one is joined, so setting the same model twice does not
    // register this view twice.
    if (_model) _model->RemoveObserver(this);
    _model = model;
    if (_model) {
        _model->AddObserver(this);
        // Shows the present values now instead of waiting for the first change.
        OnModelChanged();
    }
}

void GamePlayHudView::OnObjectChanged(::Core::IObservable*) {
    OnModelChanged();
}

void GamePlayHudView::OnModelChanged() {
    auto* screen = _uiGameView.Get();
    auto* layout = screen ? screen->Layout() : nullptr;
    // A screen without a layout draws nothing; it does not fall back to this view's own labels.
    if (!_model || (screen && !layout)) return;
    // The game screen's labels, or this copy's own.
    auto& cashText = layout ? layout->_cashText : _cashText;
    auto& gemText = layout ? layout->_gemText : _gemText;
    auto& cloverText = layout ? layout->_cloverText : _cloverText;
    auto& levelText = layout ? layout->_levelText : _levelText;
    auto& progressText = layout ? layout->_progressText : _progressText;
    auto& coinIcon = layout ? layout->_coinIcon : _coinIcon;
    auto& progressBar = layout ? layout->_progressBar : _progressBar;
    auto label = [](std::shared_ptr<TextLabel>& held, Platform::Handle<Platform::UI::Text>& text) {
        // Wraps a text once and returns the held wrapper afterwards. A missing text gives null,
        // which makes the callers below skip that item.
        if (!held && text.Get()) held = std::make_shared<TextLabel>(text.Get());
        return held;
    };
    auto& m = *_model;
    if (auto* icon = coinIcon.Get())
        icon->SetSpritePath(
            ItemIconPath::Resolve("Sprites/IconUI/Icon_UI_Coin_Top", std::to_string(m.Hotel)));
    if (auto l = label(_cash, cashText)) _cashTween = Orl::OrlUtil::UpdateTxt(m.MoorvaleCash(), l, 1.0f);
    if (auto l = label(_gem, gemText)) _gemTween = Orl::OrlUtil::UpdateTxt(m.Gem, l, 1.0f);
    if (auto l = label(_clover, cloverText)) _cloverTween = Orl::OrlUtil::UpdateTxt(m.Clover, l, 1.0f);
    // The level shown is the prestige level: levels of earlier prestige resets count too.
    if (auto* level = levelText.Get()) {
        // With 10 levels per round, level 3 and two resets this shows 3 + 10 * 2 = 23.
        const int prestige = m.LoadLvl() + MaxLevels * m.GetPrestigeResetTimes(m.Hotel);
        level->SetText(std::to_string(prestige));
    }
    if (auto l = label(_progress, progressText)) {
        // Gives a fresh label a text in the usual form, such as "0/50", before the update works on
        // it.
        if (l->GetText().empty()) l->SetText("0/" + std::to_string(MaxProgress));
        _progressTween =
            Orl::OrlUtil::UpdateProgressTxt(m.LoadLvl(), MaxLevels, MaxProgress, m.LoadProgress(), l);
    }
    // The casts keep the fraction: 15 of 60 fills 0.25, where int division would give 0. A bound
    // of 0 gives an empty bar instead of a division by zero.
    if (auto* bar = progressBar.Get())
        bar->SetFillAmount(
            MaxProgress > 0 ? static_cast<float>(m.LoadProgress()) / static_cast<float>(MaxProgress) : 0.0f);
    // Runs on each model change, after the labels; a copy without a screen skips it.
    if (screen) screen->ProgressBasedSetup();
}

void GamePlayHudView::ShowDeveloperButton(bool shown) {
    if (auto* button = DeveloperButton()) button->SetActive(shown);
}

Platform::GameObject* GamePlayHudView::DeveloperButton() const {
    auto* screen = _uiGameView.Get();
    auto* layout = screen ? screen->Layout() : nullptr;
    // Null if the screen, its layout or the button is missing, so callers must test the result.
    return layout ? layout->_developerButton.Get() : nullptr;
}

Platform::GameObject* GamePlayHudView::HotelsButton() const {
    auto* screen = _uiGameView.Get();
    auto* layout = screen ? screen->Layout() : nullptr;
    return layout ? layout->_hotelsButton.Get() : nullptr;
}

void GamePlayHudView::OnDestroy() {
    // Leaves the model's observer list before this object goes, or the model would notify a dead
    // view. Going through SetModel also applies its check for a model that went with its level.
    SetModel(nullptr);
}

}  // namespace Game::UI
