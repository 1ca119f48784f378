/*
 * Enable and Disable both end in Apply, which passes one flag through five lists of records, and
 * each record writes the matching value to its target. A target that is not set is skipped. The
 * records remember nothing about the last look, so applying the same look again writes the same
 * values.
 */
#include "kit/ui/UIZoTabFullEffect.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

REGISTER_COMPONENT(UIZoTabBaseEffect);
REGISTER_COMPONENT(UIZoTabFullEffect);

void ImageEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Img", Img).Field("NormalColor", NormalColor).Field("DisableColor", DisableColor);
}

// Replaces the whole colour, alpha included, so a colour or fade set on the image elsewhere is
// lost at the next switch.
void ImageEffect::IsNormal(bool normal) {
    if (auto* img = Img.Get()) img->SetColor(normal ? NormalColor : DisableColor);
}

void ImageSpriteEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Img", Img).Field("NormalSprite", NormalSprite).Field("DisableSprite", DisableSprite);
}

void ImageSpriteEffect::IsNormal(bool normal) {
    if (auto* img = Img.Get()) img->SetSpritePath((normal ? NormalSprite : DisableSprite).path);
}

void TextEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Lbl", Lbl).Field("TxtStyled", TxtStyled).Field("NormalColor", NormalColor);
    v.Field("DisableColor", DisableColor).Field("Outline", Outline).Field("OutNormalColor", OutNormalColor);
    v.Field("OutDisableColor", OutDisableColor).Field("IsDisableText", IsDisableText);
}

void TextEffect::IsNormal(bool normal) {
    const Platform::Color c = normal ? NormalColor : DisableColor;
    // TxtStyled gets the colour only when Lbl is not set. With both set it keeps its own colour,
    // while IsDisableText below still switches its object.
    if (auto* l = Lbl.Get())
        l->SetColor(c);
    else if (auto* t = TxtStyled.Get())
        t->SetColor(c);
    if (auto* o = Outline.Get()) o->effectColor = normal ? OutNormalColor : OutDisableColor;
    // A label that only the current tab shows.
    if (IsDisableText)
        if (auto* t = TxtStyled.Get()) t->gameObject()->SetActive(!normal);
}

void RectTranformEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("RectTrans", RectTrans)
        .Field("LocalPosNormal", LocalPosNormal)
        .Field("LocalPosDiable", LocalPosDiable);
    v.Field("ScaleNormal", ScaleNormal).Field("ScaleDisable", ScaleDisable);
    v.Field("LocalEulerAngelNormal", LocalEulerAngelNormal)
        .Field("LocalEulerAngelDisable", LocalEulerAngelDisable);
    v.Field("SizeEnable", SizeEnable).Field("SizeDisableble", SizeDisableble).Field("IsResize", IsResize);
}

void RectTranformEffect::IsNormal(bool normal) {
    auto* rt = RectTrans.Get();
    if (!rt) return;
    // Despite the field names these are anchored positions, so they depend on the rectangle's
    // anchors.
    rt->SetAnchoredPosition(normal ? LocalPosNormal : LocalPosDiable);
    rt->SetLocalScale(normal ? ScaleNormal : ScaleDisable);
    rt->SetLocalEulerAngles(normal ? LocalEulerAngelNormal : LocalEulerAngelDisable);
    // The size is the one value that is tweened, over 0.2 seconds; position, scale and rotation
    // jump at once. Without IsResize the size is left alone, so the zero defaults of SizeEnable
    // and SizeDisableble do not collapse the rectangle.
    if (IsResize) Platform::Tweening::DOSizeDelta(rt, normal ? SizeEnable : SizeDisableble, 0.2f);
}

void ActiveEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Obj", Obj).Field("NormalActive", NormalActive).Field("DisableActive", DisableActive);
}

// With the default values the object is visible while the tab can be pressed and hidden while it
// is current; swapping the two makes a marker for the current tab.
void ActiveEffect::IsNormal(bool normal) {
    if (auto* o = Obj.Get()) o->SetActive(normal ? NormalActive : DisableActive);
}

void UIZoTabFullEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_lstImgs", _lstImgs).Field("_lstSpriteImgs", _lstSpriteImgs).Field("_lstTxts", _lstTxts);
    v.Field("_lstRectTrans", _lstRectTrans).Field("_lstActives", _lstActives);
}

// When two records set the same property, the later one wins. An object switched by both a text
// record and an ActiveEffect ends up as the ActiveEffect says, because that list runs last.
void UIZoTabFullEffect::Apply(bool normal) {
    for (auto& e : _lstImgs) e.IsNormal(normal);
    for (auto& e : _lstSpriteImgs) e.IsNormal(normal);
    for (auto& e : _lstTxts) e.IsNormal(normal);
    for (auto& e : _lstRectTrans) e.IsNormal(normal);
    for (auto& e : _lstActives) e.IsNormal(normal);
}

}  // namespace Game::UI
