/*
 * Fills one slot of the hotels list and passes its clicks on. Initialize sets the texts and
 * markers first, then for a locked world waits on GrayScaleImage, which works out the grey pixels
 * on a worker thread while frames go on. As slots are reused, a fill counter tells a late picture
 * that it is no longer wanted. OnSlotButtonClick relies on the world and mediator that Initialize
 * stored.
 */
#include "game/hud/HotelsHudView.h"

#include <chrono>
#include <future>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/HotelsHudMediator.h"
#include "game/progression/PrestigeManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace Game::UI {

REGISTER_COMPONENT(HotelsHudView);
REGISTER_COMPONENT(HotelSlotView);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;

void HotelsHudView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("CloseButton", CloseButton).Field("Container", Container).Field("SlotListView", SlotListView);
}

void HotelSlotView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_icon", _icon)
        .Field("_label", _label)
        .Field("_level", _level)
        .Field("_button", _button)
        .Field("_youAreHere", _youAreHere)
        .Field("_prestigeHolder", _prestigeHolder)
        .Field("_star", _star);
}

// Paired with OnDisabled, so that a slot switched off and on again still answers a click once.
void HotelSlotView::OnEnabled() {
    if (auto* b = _button.Get()) b->onClick.AddListener({this, &HotelSlotView::OnSlotButtonClick});
}

void HotelSlotView::OnDisabled() {
    if (auto* b = _button.Get()) b->onClick.RemoveListener({this, &HotelSlotView::OnSlotButtonClick});
}

Platform::Async::Task<std::shared_ptr<const Platform::UI::Sprite>> HotelSlotView::GrayScaleImage(
    std::shared_ptr<const Platform::UI::Sprite> picture) {
    // Without pixels there is nothing to grey, and the caller gets back what it passed, null
    // included.
    if (!picture || !picture->texture()) co_return picture;
    // The worker reads the source pixels and writes its own copy; nothing else is touched there.
    auto source = picture->texture();
    auto done = std::async(std::launch::async, [source] {
        const int w = source->Width(), h = source->Height();
        std::vector<Platform::Color32> pixels;
        pixels.reserve(static_cast<std::size_t>(w) * h);
        const uint8_t* p = source->Data();
        // Four bytes per pixel in the order red, green, blue, alpha: pixel 3 starts at byte 12.
        for (int i = 0; i < w * h; ++i)
            pixels.push_back({p[i * 4], p[i * 4 + 1], p[i * 4 + 2], p[i * 4 + 3]});
        const auto grey = HotelsHudMediator::GrayScalePixels(pixels);
        auto out = std::make_shared<Platform::Image>(w, h);
        uint8_t* q = out->Data();
        for (int i = 0; i < w * h; ++i) {
            q[i * 4] = grey[i].r;
            q[i * 4 + 1] = grey[i].g;
            q[i * 4 + 2] = grey[i].b;
            q[i * 4 + 3] = grey[i].a;
        }
        return std::shared_ptr<const Platform::Image>(std::move(out));
    });
    // A zero wait only asks whether the worker is done; a blocking wait here would hold up the
    // frame.
    while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await Platform::Async::NextFrame();
    // Back on the main thread: the picture is made here.
    co_return Platform::UI::Sprite::Create(picture->name() + "_grey", done.get());
}

// The hotel comes in by value because the coroutine may still be running after the caller's own
// copy is gone.
Platform::Async::Task<void> HotelSlotView::Initialize(const Game::Config::GameConfig* config,
                                                      Game::Config::HotelConfig hotel,
                                                      HotelsHudMediator* mediator, bool isUnlocked) {
    _config = config;
    _mediator = mediator;
    _slotHotelSceneIndex = hotel.SceneIndex;
    _isOpened = hotel.IsOpened;
    // This call's ticket: if fill 4 is still waiting when the slot is filled again, _fills becomes
    // 5 and fill 4 drops its picture.
    const int fill = ++_fills;
    auto* gm = mediator ? mediator->LevelManager() : nullptr;
    const bool current = gm && gm->Model && hotel.SceneIndex == gm->Model->Hotel;
    // An opened world gets the star and prestige holder when it is not the current one, and the
    // marker when it is; a closed world gets none of them.
    if (auto* o = _star.Get()) o->SetActive(_isOpened && !current);
    if (auto* o = _prestigeHolder.Get()) o->SetActive(_isOpened && !current);
    if (auto* o = _youAreHere.Get()) o->SetActive(_isOpened && current);
    auto picture = Platform::UI::Sprite::Load(hotel.Icon);
    // A world without its picture yet gets the generated stand-in, so the slot (and its grey copy
    // while locked) still reads as a picture.
    if (!picture && !hotel.Icon.empty())
        picture =
            Platform::UI::Sprite::Create(hotel.Icon, Platform::SpriteLoader::LoadOrIcon(hotel.Icon, 96));
    // A closed world keeps its picture in colour and ends here. The level text is emptied because
    // the reused row may still show another world's number.
    if (!_isOpened) {
        if (auto* t = _label.Get())
            t->SetText(TextLocalizer::GetString("txtComingSoon", LocalizationCategory::NONE));
        if (auto* t = _level.Get()) t->SetText("");
        if (auto* i = _icon.Get()) i->SetSprite(picture);
        co_return;
    }
    if (auto* t = _label.Get()) t->SetText(TextLocalizer::GetString(hotel.Label, LocalizationCategory::NONE));
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    if (auto* t = _level.Get(); t && prestige)
        t->SetText(std::to_string(prestige->GetPrestigeLevel(hotel.SceneIndex)));
    // The slot may be destroyed during the wait, so the handle is made before it and only slot is
    // used afterwards. Until then the icon keeps its former picture beside the new texts.
    Platform::Handle<HotelSlotView> self(this);
    if (!isUnlocked) picture = co_await GrayScaleImage(picture);
    // A slot reused for another world while the copy was made keeps the newer fill.
    auto* slot = self.Get();
    if (!slot || slot->_fills != fill) co_return;
    if (auto* i = slot->_icon.Get()) i->SetSprite(picture);
}

void HotelSlotView::OnSlotButtonClick() {
    if (!_isOpened) {
        Dask::UI::UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtComingSoon", LocalizationCategory::NONE),
            Dask::UI::AlertType::Normal);
        return;
    }
    // A locked world's click goes through too; the mediator chooses between the level notice and
    // the popup.
    if (_mediator) _mediator->OnSlotClick(_slotHotelSceneIndex);
}

}  // namespace Game::UI
