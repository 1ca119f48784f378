#pragma once
// Short floating messages over the game that rise and fade by themselves without blocking input.
// Requests queue up and one starts every SHOW_DELAY seconds, so a burst shows as a staggered
// column. Alert items and their parts are pooled and reused.
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "kit/ui/AlertType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Dask::UI {

class UIAlertManager;

// One part of an alert: a text, or a picture.
using AlertPart = std::variant<std::string, std::shared_ptr<const Platform::UI::Sprite>>;

class UIAlertItem : public Platform::MonoBehaviour {
public:
    static constexpr float MOVE_HEIGHT = 150;

    Platform::Handle<UIAlertManager> Manager;
    Platform::Handle<Platform::UI::Text> AlertMessage;
    Platform::Handle<Platform::UI::Image> AlertIcon;
    Platform::Handle<Platform::UI::RectTransform> Container;
    Platform::Color AlertNormalColor{1, 1, 1, 1};
    Platform::Color AlertErrorColor{1, 0.3f, 0.3f, 1};

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Show(float alertTimeShow, float startPositionY, AlertType type, const std::vector<AlertPart>& data);
    void OnShowComplete();

    const std::vector<Platform::Handle<Platform::UI::Text>>& MessageParts() const { return _msgPool; }

private:
    std::vector<Platform::Handle<Platform::UI::Text>> _msgPool;
    std::vector<Platform::Handle<Platform::UI::Image>> _imgPool;
};

class UIAlertManager : public Platform::MonoBehaviour {
public:
    static constexpr float SHOW_DELAY = 0.5f;

    Platform::Handle<Platform::UI::RectTransform> alertContainer;
    Platform::Handle<UIAlertItem> alertTemplate;
    float alertTimeShow = 2;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override { _showingAlert = false; }

    void ShowAlertMessage(const std::string& message, AlertType type);
    void ShowAlertMessage(AlertType type, std::vector<AlertPart> data);
    UIAlertItem* GetItemFromPool();
    void EnqueueAlertItem(UIAlertItem* item);

    int PendingCount() const { return static_cast<int>(_pendingAlerts.size()); }
    int ShownCount() const { return _shownCount; }

private:
    struct AlertData {
        std::vector<AlertPart> data;
        AlertType type = AlertType::Normal;
    };
    Platform::Async::Routine AlertRoutine();

    bool _showingAlert = false;
    std::deque<Platform::Handle<UIAlertItem>> _alertItemPool;
    std::deque<AlertData> _pendingAlerts;
    int _shownCount = 0;
};

}  // namespace Dask::UI
