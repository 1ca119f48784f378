/*
 * Keeps tabs, content panels and the current value in step. ShowTab clicks the tab and goes on to
 * ShowTabContent, the one place that stores the value, shows the panel and calls OnTabShow.
 * ShowTabContent can also be called directly when no tab click is wanted.
 */
#pragma once
// Tabs whose indexes are the values of an enumeration: showing tab i clicks the i-th framework
// tab, shows the i-th content panel (its toggle group hides the others) and reports the value.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/ui/UIZoTab.h"
#include "kit/ui/ZoToggle.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"

namespace Brisko::Utils {

// Indexes are cast straight to T, so its values need to run from 0 without gaps, in the order of
// both lists.
template <class T>
requires std::is_enum_v<T>
class UITabController : public Platform::MonoBehaviour {
public:
    std::function<void(T)> OnTabShow;

    void VisitFields(Platform::FieldVisitor& v) override {
        v.Field("_tabs", _tabs).Field("_zoTglTabContents", _zoTglTabContents).Field("_curTab", _curTab);
    }

    T CurTab() const { return _curTab; }

    void ShowTab(int index) {
        if (index < 0 || index >= static_cast<int>(_tabs.size())) {
            Platform::Debug::LogError("[UITabController] no tab at index " + std::to_string(index));
            return;
        }
        if (auto* tab = _tabs[index].Get()) tab->OnBaseClick();
        // The panels have their own range check: with 3 tabs and 2 panels, index 2 clicks the tab,
        // then logs an error and leaves the current value alone.
        ShowTabContent(index);
    }

    void ShowTabContent(int index) {
        if (index < 0 || index >= static_cast<int>(_zoTglTabContents.size())) {
            Platform::Debug::LogError("[UITabController] no tab content at index " + std::to_string(index));
            return;
        }
        // Stored before the panel and the callback run, so both can already read it through
        // CurTab.
        _curTab = static_cast<T>(index);
        if (auto* content = _zoTglTabContents[index].Get()) content->Show();
        if (OnTabShow) OnTabShow(_curTab);
    }

    void Setup(std::vector<Game::UI::UIZoTab*> tabs, std::vector<Game::UI::ZoToggle*> contents) {
        _tabs.assign(tabs.begin(), tabs.end());
        _zoTglTabContents.assign(contents.begin(), contents.end());
    }

private:
    std::vector<Platform::Handle<Game::UI::UIZoTab>> _tabs;
    std::vector<Platform::Handle<Game::UI::ZoToggle>> _zoTglTabContents;
    T _curTab{};
};

}  // namespace Brisko::Utils
