#pragma once
// Shows a render texture in the Image beside it: each frame drawn into the texture becomes the
// image's sprite before the UI is collected, so a screenshot shows the frame it was taken with.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/RenderTexture.h"

namespace Platform::UI {

class RenderTextureImage : public Platform::Behaviour {
public:
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<RenderTexture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture);
    // Hands the newest frame of its texture to the image; nothing when it has none yet.
    void Refresh();
    // Every enabled one (the renderer calls this once its texture cameras have drawn).
    static void RefreshAll();

private:
    std::string _name;
    std::shared_ptr<RenderTexture> _texture;
    int _shownFrame = -1;
};

}  // namespace Platform::UI
