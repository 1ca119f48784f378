/*
 * Each record type ties its targets to two sets of values, and its IsNormal picks one set by a
 * flag. UIZoTabFullEffect owns a list of each type and is the only class here that a tab sees,
 * through Enable and Disable. A record writes its values even when they were left at their
 * defaults, so the defaults below are part of the look.
 */
#pragma once
// A tab look made of lists of small changes (colours, sprites, labels, rectangles, objects), each
// with a normal and a disable value, applied in list order.
#include <vector>

#include "kit/ui/UIZoTabBaseEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ResourceRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI {

// Both colours start as opaque white, so a record with only Img filled in turns the image white in
// both looks.
struct ImageEffect {
    Platform::Handle<Platform::UI::Image> Img;
    Platform::Color NormalColor{1, 1, 1, 1};
    Platform::Color DisableColor{1, 1, 1, 1};
    void VisitFields(Platform::FieldVisitor& v);
    void IsNormal(bool normal);
};

// Changes the picture and not the colour, so one image can have this record and an ImageEffect
// without conflict.
struct ImageSpriteEffect {
    Platform::Handle<Platform::UI::Image> Img;
    Platform::AssetRef NormalSprite;
    Platform::AssetRef DisableSprite;
    void VisitFields(Platform::FieldVisitor& v);
    void IsNormal(bool normal);
};

// Every record's IsNormal (write-only) puts on its normal (true) or disable (false) look.
struct TextEffect {
    Platform::Handle<Platform::UI::Text> Lbl;
    Platform::Handle<Platform::UI::Text> TxtStyled;
    Platform::Color NormalColor{1, 1, 1, 1};
    Platform::Color DisableColor{1, 1, 1, 1};
    Platform::Handle<Platform::UI::Outline> Outline;  // the label's outline, when it has one
    Platform::Color OutNormalColor{0, 0, 0, 1};
    Platform::Color OutDisableColor{0, 0, 0, 1};
    // When true, the TxtStyled object is active only while the tab is current; when false, its
    // active state is not touched.
    bool IsDisableText = false;
    void VisitFields(Platform::FieldVisitor& v);
    void IsNormal(bool normal);
};

// Position, scale and rotation are written on every switch. A record meant to change only the
// scale still needs its real position in both fields, or the rectangle moves to (0, 0).
struct RectTranformEffect {
    Platform::Handle<Platform::UI::RectTransform> RectTrans;
    Platform::Vector2 LocalPosNormal{0, 0};
    Platform::Vector2 LocalPosDiable{0, 0};
    Platform::Vector3 ScaleNormal{1, 1, 1};
    Platform::Vector3 ScaleDisable{1, 1, 1};
    Platform::Vector3 LocalEulerAngelNormal{0, 0, 0};
    Platform::Vector3 LocalEulerAngelDisable{0, 0, 0};
    // The two sizes are read only when IsResize is true.
    Platform::Vector2 SizeEnable{0, 0};
    Platform::Vector2 SizeDisableble{0, 0};
    bool IsResize = false;
    void VisitFields(Platform::FieldVisitor& v);
    void IsNormal(bool normal);
};

struct ActiveEffect {
    Platform::Handle<Platform::GameObject> Obj;
    bool NormalActive = true;
    bool DisableActive = false;
    void VisitFields(Platform::FieldVisitor& v);
    void IsNormal(bool normal);
};

class UIZoTabFullEffect : public UIZoTabBaseEffect {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Enable() override { Apply(true); }
    void Disable() override { Apply(false); }

    // Editing these lists does not redraw the tab; a change shows at the next Enable or Disable.
    std::vector<ImageEffect> _lstImgs;
    std::vector<ImageSpriteEffect> _lstSpriteImgs;
    std::vector<TextEffect> _lstTxts;
    std::vector<RectTranformEffect> _lstRectTrans;
    std::vector<ActiveEffect> _lstActives;

private:
    void Apply(bool normal);
};

}  // namespace Game::UI
