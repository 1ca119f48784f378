#pragma once
// The full-screen decor choice shown when a room's upgrade has been paid: three looks for the
// room's next level, the first two free, the third for a rewarded ad or 3 gems (it also raises
// the check-in fee). Choosing books the upgrade's progress, applies the look and hands back to
// the room, which raises its level. The view never locks the player in: an ad that ends without
// its reward, or cannot show, gives the choice back, and the free looks are always there.
#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/UIView.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

namespace Game::UI {
class GameView;
class UIGameViewManager;
}  // namespace Game::UI

namespace Game::Level {

class RoomController;
class RoomUpgradeItem;

class UIRoomUpgradeView : public Dask::UI::UIView {
public:
    struct Param : Dask::UI::UIPopupParam {
        RoomController* Room = nullptr;
        std::function<void()> OnChooseOptionCallback;
    };
    static constexpr int GemPrice = 3;

    void VisitFields(Platform::FieldVisitor& v) override;

    void OnGetItemByIndex(int index);
    void OnOptionPreview(int visualIndex);
    void OnOptionClick(int visualIndex);
    void PlayRoomChangeVfx();
    void OnOptionChosen();
    void AddPassProgress(int points);

    RoomController* Room() const { return _room; }
    bool Clicked() const { return clicked; }
    // Taken by an option's button; false when another option was already taken this showing.
    bool TryTake();
    // Gives the choice back (an ad that ended without its reward, too few gems).
    void ReleaseChoice() { clicked = false; }
    // The level is unloading: a showing for that room lets go of it.
    void ForgetRoom(RoomController* room);
    const std::vector<Platform::Handle<RoomUpgradeItem>>& Items() const { return _lstRoomItem; }
    RoomUpgradeItem* AdsItem() const;
    RoomUpgradeItem* GemItem() const;

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    // The screens it works with: the view manager that shows the game screen again after the choice,
    // and the game view's joystick and camera. A scene that holds the view sets them; the view made
    // from its template at first use finds them when it first shows.
    void BindScreen();
    // The view's native ad slot, from the room-upgrade gate against the world's progress.
    void ShowNativeAdSlot();
    Platform::Handle<Game::UI::UIGameViewManager> _viewManager;
    Platform::Handle<Game::UI::GameView> _gameView;
    Platform::Handle<Platform::UI::Text> _txtLevel;
    std::vector<Platform::Handle<RoomUpgradeItem>> _lstRoomItem;
    std::vector<Platform::Handle<RoomUpgradeItem>> _lstRoomItemAds;
    std::vector<Platform::Handle<RoomUpgradeItem>> _lstRoomItemAdsGem;
    float _timerJump = 0.3f;
    Platform::Handle<Platform::GameObject> _adHolder;
    std::shared_ptr<Param> _param;
    RoomController* _room = nullptr;
    int _itemCount = 0;
    bool clicked = false;
};

}  // namespace Game::Level
