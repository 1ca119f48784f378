#pragma once
// Types a text out over the tween's duration, one visible character at a time (rich-text tags kept
// whole). The setter is called only when the shown text changes, with a reused buffer.
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/RichTextTyping.h"
#include "platform/tween/Tween.h"

namespace Platform::Tweening {

class TextTweener final : public Tween {
    struct Key {};

public:
    using Setter = std::function<void(const std::string&)>;
    TextTweener(Key, Setter setter, std::string text, float duration, Ease defaultEase);

    const RichTextTyping& Typing() const { return _typing; }

private:
    friend class TweenManager;
    void Startup() override;
    void Render(int loop, double from, double to, bool callbacks, bool inclusiveFrom) override;

    Setter _setter;
    RichTextTyping _typing;
    std::string _shown;
    size_t _shownCount = static_cast<size_t>(-1);
};

using TextTweenerPtr = std::shared_ptr<TextTweener>;

}  // namespace Platform::Tweening
