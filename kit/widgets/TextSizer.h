#pragma once
// Sizes its rectangle (and optionally the text's own) to the preferred size of a text, within a
// minimum and maximum and with padding, on the frames where the text, the size or the axes
// changed, and reports the text rectangle's new size.
#include <limits>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Brisko::Utils {

class TextSizer : public Platform::MonoBehaviour {
public:
    enum class Mode : int { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
    using ChangeSizeEvent = Platform::UI::UIEvent<Platform::Vector2>;

    Platform::Handle<Platform::UI::Text> Text;
    bool ResizeTextObject = true;
    Platform::Vector2 Padding{0, 0};
    Platform::Vector2 MaxSize{1000, std::numeric_limits<float>::infinity()};
    Platform::Vector2 MinSize{0, 0};
    Mode ControlAxes = Mode::Both;
    ChangeSizeEvent OnChangeSizeEvent;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    virtual float MinX() const;
    virtual float MinY() const;
    virtual float MaxX() const;
    virtual float MaxY() const;
    virtual void Refresh();

    // How many times the text was measured (what the change checks save).
    int MeasureCount() const { return _measureCount; }

private:
    bool Controls(Mode axis) const { return (static_cast<int>(ControlAxes) & static_cast<int>(axis)) != 0; }
    Platform::Vector2 SelfSize() const;

    std::string _lastText;
    Mode _lastControlAxes = Mode::None;
    Platform::Vector2 _lastSize{0, 0};
    bool _forceRefresh = false;
    bool _isTextNull = true;
    Platform::UI::RectTransform* _textRectTransform = nullptr;  // re-taken by Refresh
    Platform::UI::RectTransform* _selfRectTransform = nullptr;
    int _measureCount = 0;
};

}  // namespace Brisko::Utils
