#pragma once
// Red dots keyed by a trigger of any type. The manager keeps one notice per trigger and pushes it
// to every badge registered under that trigger; it counts nothing itself: a trigger's notice is
// what the last update said.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "kit/utils/Singleton.h"
#include "platform/engine/Handle.h"

namespace Brisko::Utils {

enum class NoticeStatus : int { None = 0, Green = 1, Yellow = 2, Red = 3 };

struct NoticeInfo {
    NoticeStatus Status = NoticeStatus::None;
    int Number = 0;
};

template <class T>
class UINoticeItem;

template <class T>
class UINoticeManager : public Dask::Utils::Singleton<UINoticeManager<T>> {
public:
    // None for a trigger never updated.
    const NoticeInfo* GetNotice(const T& trigger) const {
        auto it = _dctInfo.find(trigger);
        return it == _dctInfo.end() ? nullptr : it->second.get();
    }

    void AddUIItem(UINoticeItem<T>* item) {
        if (!item) return;
        const T trigger = item->Trigger;
        _dctUIItems[trigger].emplace_back(item);
        item->Show(GetNotice(trigger));
    }

    // Takes the badge out of its trigger's list and deactivates it; nothing when the trigger has no
    // list.
    void RemoveUIItem(UINoticeItem<T>* item) { Remove(item, true); }

    void UpdateInfo(const T& trigger, NoticeStatus status, int number) {
        auto it = _dctInfo.find(trigger);
        NoticeInfo* info;
        if (it != _dctInfo.end()) {
            info = it->second.get();
            if (info->Status == status && info->Number == number) return;
            info->Status = status;
            info->Number = number;
        } else {
            // Records live behind pointers: badges are handed the record itself.
            info = _dctInfo.emplace(trigger, std::make_unique<NoticeInfo>(NoticeInfo{status, number}))
                       .first->second.get();
        }
        auto items = _dctUIItems.find(trigger);
        if (items == _dctUIItems.end()) return;
        // A badge's Show may register or remove badges: walk a copy.
        const auto copy = items->second;
        for (const auto& h : copy)
            if (UINoticeItem<T>* item = h.Get()) item->Show(info);
    }

    // How many badges are registered under the trigger (dead ones included until removed).
    int ItemCount(const T& trigger) const {
        auto it = _dctUIItems.find(trigger);
        return it == _dctUIItems.end() ? 0 : static_cast<int>(it->second.size());
    }

private:
    friend class UINoticeItem<T>;
    void Remove(UINoticeItem<T>* item, bool deactivate) {
        if (!item) return;
        auto it = _dctUIItems.find(item->Trigger);
        if (it == _dctUIItems.end()) return;
        auto& list = it->second;
        auto pos = std::find_if(list.begin(), list.end(), [item](const auto& h) { return h.Get() == item; });
        if (pos != list.end()) list.erase(pos);
        // Handles of destroyed badges read as empty: drop them on the way.
        std::erase_if(list, [](const auto& h) { return h.Get() == nullptr; });
        if (deactivate) item->gameObject()->SetActive(false);
    }

    std::map<T, std::vector<Platform::Handle<UINoticeItem<T>>>> _dctUIItems;
    std::map<T, std::unique_ptr<NoticeInfo>> _dctInfo;
};

}  // namespace Brisko::Utils
