#pragma once
// Shows one tooltip at a time: a bubble at a screen point in one of twelve placements, filled
// with a content panel chosen by name. The next tap anywhere (on the full-screen overlay) closes
// it. Panels are made from the database on first use and kept.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "kit/utils/ManualSingletonMono.h"
#include "kit/widgets/UITooltipContent.h"
#include "kit/widgets/UITooltipDatabase.h"
#include "kit/widgets/UITooltipPosition.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Canvas.h"

namespace Brisko::UI {

class UITooltip : public Dask::Utils::ManualSingletonMono<UITooltip> {
public:
    enum class Position : int {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        BotLeft = 3,
        Bot = 4,
        BotRight = 5,
        LeftTop = 6,
        Left = 7,
        LeftBot = 8,
        RightTop = 9,
        Right = 10,
        RightBot = 11,
    };
    using PosSetting = Brisko::UI::PosSetting;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Show(Position position, const PosSetting& setting, const std::string& contentName,
              const std::any& message);
    UITooltipContent* GetContent(const std::string& contentName);
    void OnBtnOverlayClick();

    bool IsActive() const { return _isActive; }
    Platform::UI::Canvas* Canvas() const { return _canvas.Get(); }
    UITooltipPosition* CurrentPosition() const { return _curPosition.Get(); }
    UITooltipContent* CurrentContent() const { return _curContent.Get(); }

    void SetParts(std::vector<UITooltipPosition*> positions, Platform::GameObject* overlay,
                  UITooltipDatabase database, Platform::UI::Canvas* canvas = nullptr);

private:
    std::vector<Platform::Handle<UITooltipPosition>> _lstPos;
    Platform::Handle<Platform::GameObject> _objOverlay;
    UITooltipDatabase _database;
    Platform::Handle<Platform::UI::Canvas> _canvas;
    Platform::Handle<UITooltipPosition> _curPosition;
    Platform::Handle<UITooltipContent> _curContent;
    std::map<std::string, Platform::Handle<UITooltipContent>> _dctContent;
    bool _isActive = false;
};

}  // namespace Brisko::UI
