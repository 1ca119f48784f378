/*
 * Ties one badge object to the notice manager for its trigger type. Once registered, the badge is
 * shown the current notice at once through Show, and later updates arrive by the same call until
 * OnDestroy takes it off the list. Registration happens in Awake, or through UpdateTrigger when
 * the trigger is chosen later.
 */
#pragma once
// A badge showing the notice of its trigger: hidden without a notice or with status None,
// otherwise a coloured sprite and, when it has a text, the number.
#include <memory>
#include <string>

#include "kit/widgets/UINoticeManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Brisko::Utils {

template <class T>
class UINoticeItem : public Platform::MonoBehaviour {
public:
    T Trigger{};

    void VisitFields(Platform::FieldVisitor& v) override {
        v.Field("Trigger", Trigger).Field("_imgIcon", _imgIcon).Field("_txt", _txt);
        SpriteField(v, "_sprGreen", _sprGreen);
        SpriteField(v, "_sprYellow", _sprYellow);
        SpriteField(v, "_sprRed", _sprRed);
        v.Field("_runInAwake", _runInAwake);
    }

    void Awake() override {
        // The manager does not check for duplicates, so a badge registered here should not be
        // added again directly; UpdateTrigger may be used because it removes first.
        if (_runInAwake) UINoticeManager<T>::Instance().AddUIItem(this);
    }
    void OnDestroy() override {
        // The object is going away: no need to deactivate it.
        if (UINoticeManager<T>::IsInstanceValid()) UINoticeManager<T>::Instance().Remove(this, false);
    }

    void UpdateTrigger(const T& trigger) {
        auto& manager = UINoticeManager<T>::Instance();
        // Must come before the new trigger is stored, since the manager finds the badge's list by
        // its Trigger. This may deactivate the badge, and AddUIItem then shows or hides it by the
        // new trigger's notice.
        manager.RemoveUIItem(this);
        Trigger = trigger;
        manager.AddUIItem(this);
    }

    // The record belongs to the manager and is changed in place by later updates, so it is read
    // here and not kept.
    void Show(const NoticeInfo* info) {
        if (!info) {
            gameObject()->SetActive(false);
            return;
        }
        // The status alone decides: None hides the badge even when the number is above 0.
        gameObject()->SetActive(info->Status != NoticeStatus::None);
        if (auto* txt = _txt.Get()) txt->SetText(std::to_string(info->Number));
        auto* img = _imgIcon.Get();
        if (!img) return;
        switch (info->Status) {
            case NoticeStatus::Green:
                img->SetSprite(_sprGreen);
                break;
            case NoticeStatus::Yellow:
                img->SetSprite(_sprYellow);
                break;
            case NoticeStatus::Red:
                img->SetSprite(_sprRed);
                break;
            case NoticeStatus::None:
                break;
        }
    }

    void Setup(Platform::UI::Image* icon, Platform::UI::Text* txt,
               std::shared_ptr<const Platform::UI::Sprite> green,
               std::shared_ptr<const Platform::UI::Sprite> yellow,
               std::shared_ptr<const Platform::UI::Sprite> red) {
        _imgIcon = icon;
        _txt = txt;
        _sprGreen = std::move(green);
        _sprYellow = std::move(yellow);
        _sprRed = std::move(red);
    }
    void SetRunInAwake(bool run) { _runInAwake = run; }

private:
    static void SpriteField(Platform::FieldVisitor& v, std::string_view name,
                            std::shared_ptr<const Platform::UI::Sprite>& s) {
        // A sprite is visited as its path. Reading an empty path keeps the sprite already set.
        std::string path = s ? s->path() : std::string();
        v.Field(name, path);
        if (v.IsReading() && !path.empty()) s = Platform::UI::Sprite::Load(path);
    }

    Platform::Handle<Platform::UI::Image> _imgIcon;
    Platform::Handle<Platform::UI::Text> _txt;
    std::shared_ptr<const Platform::UI::Sprite> _sprGreen, _sprYellow, _sprRed;
    bool _runInAwake = true;
};

}  // namespace Brisko::Utils
