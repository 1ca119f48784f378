#pragma once
// A badge on a HUD button: the "N" look while any of its new notices is on, else the "!" look while
// any of its warning notices is on, else hidden. It picks up the hub's last values when it registers.
#include <map>
#include <string>
#include <vector>

#include "game/hud/Notice.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

class UINotice : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateNotice(Notice notice, int value);

    std::vector<Notice> newNotices;
    std::vector<Notice> warnNotices;
    bool IsRegistered() const { return _registered; }
    // The badge's picture and label, where no template sets them.
    void SetParts(Platform::UI::Image* image, Platform::UI::Text* text) {
        _imgNoticeIcon = Platform::Handle<Platform::UI::Image>(image);
        _tmpNoticeText = Platform::Handle<Platform::UI::Text>(text);
    }

private:
    void Register();
    void ShowBadge(bool visible, const std::string& sprite, NoticeIconType type);

    Platform::Handle<Platform::UI::Text> _tmpNoticeText;
    Platform::Handle<Platform::UI::Image> _imgNoticeIcon;
    std::string _sprNoticeIconNew;
    std::string _sprNoticeIconWarn;
    std::map<Notice, int> poolNotices;
    bool _registered = false;
};

}  // namespace Game::UI
