/*
 * Blocks input through two static flags that hold the wanted state even when the scene has no
 * panel. Show and Hide change the flags first, then have a live panel copy them to its objects
 * through Apply. The panel also owns the single timer coroutine, which Show replaces and Hide
 * ends.
 */
#include "kit/ui/UIInputBlockingPanel.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIInputBlockingPanel);

void UIInputBlockingPanel::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_imgBlocking", _imgBlocking)
        .Field("_objLoadingIcon", _objLoadingIcon)
        .Field("_autoHideTime", _autoHideTime);
}

void UIInputBlockingPanel::Awake() {
    ManualSingletonMono::Awake();
    // A panel starts hidden, so this also clears flags set by a Show made before it woke.
    Hide();
}

void UIInputBlockingPanel::OnDestroy() {
    if (_crtAutoHide.IsValid()) _crtAutoHide.Stop();
    ManualSingletonMono::OnDestroy();
}

void UIInputBlockingPanel::SetParts(Platform::GameObject* blocking, Platform::GameObject* loadingIcon) {
    _imgBlocking = blocking;
    _objLoadingIcon = loadingIcon;
    Apply();
}

void UIInputBlockingPanel::Apply() {
    if (auto* b = _imgBlocking.Get()) b->SetActive(_showing);
    if (auto* i = _objLoadingIcon.Get()) i->SetActive(_showing && _loadingIcon);
}

void UIInputBlockingPanel::Show(bool showLoadingIcon) {
    _showing = true;
    _loadingIcon = _loadingIcon || showLoadingIcon;
    if (!IsInstanceValid()) return;
    auto* panel = Instance();
    panel->Apply();
    if (panel->_crtAutoHide.IsValid()) panel->_crtAutoHide.Stop();
    // An inactive panel cannot run coroutines, so the timer needs this check.
    if (panel->isActiveAndEnabled()) panel->_crtAutoHide = panel->StartCoroutine(panel->AutoHide());
}

Platform::Async::Routine UIInputBlockingPanel::AutoHide() {
    co_await Platform::Async::WaitForSeconds(_autoHideTime);
    // Dropped before Hide, which would otherwise stop the coroutine it is being called from.
    _crtAutoHide = {};
    Hide();
}

void UIInputBlockingPanel::Hide() {
    _showing = false;
    _loadingIcon = false;
    if (!IsInstanceValid()) return;
    auto* panel = Instance();
    panel->Apply();
    if (panel->_crtAutoHide.IsValid()) panel->_crtAutoHide.Stop();
    panel->_crtAutoHide = {};
}

void UIInputBlockingPanel::ResetForTests() {
    ManualSingletonMono::ResetForTests();
    _showing = false;
    _loadingIcon = false;
}

}  // namespace Dask::UI
