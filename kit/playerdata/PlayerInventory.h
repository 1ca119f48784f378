/*
 * Keeps item counts and their running total in one model, and changes them through Add and
 * Subtract so that the two move together. A successful change updates the model first, then calls
 * the listener and the analytics hook, and last starts a save. Load replaces the whole model, so
 * it should finish before items are changed or pointers from GetItem are held. T must be default
 * constructible and convertible to and from JSON.
 */
#pragma once
// A stored inventory of counted items with a parameter each, under a key of the owner's choice.
// Every change starts a save (not waited for).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "kit/core/timer/OneListener.h"
#include "kit/playerdata/PlayerBase.h"
#include "kit/utils/DateUtils.h"
#include "platform/text/CheckedNumber.h"

namespace Brisko::LocalPlayerData {

namespace detail {
// Adds in 64 bits and keeps the low 32, so overflow wraps instead of being undefined: 2147483647 +
// 1 gives -2147483648.
inline int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(int64_t{a} + b)));
}
}  // namespace detail

template <class T>
struct InventoryItem {
    int Count = 0;
    int64_t CreateTime = Dask::Utils::DateUtils::UtcSecondNow();
    // Must stay declared after CreateTime, whose value it copies; a new item thus starts with
    // equal times.
    int64_t LastUpdate = CreateTime;
    T Param{};
};

template <class T>
struct InventoryModel : LocalBaseModel {
    std::map<std::string, InventoryItem<T>> AllItems;
    bool IsNew = true;
    int TotalCount = 0;
    int LimitCount = 0;  // 0: no limit

    nlohmann::ordered_json ToJson() const override {
        nlohmann::ordered_json items = nlohmann::ordered_json::object();
        for (const auto& [id, item] : AllItems)
            items[id] = {{"Count", item.Count},
                         {"CreateTime", item.CreateTime},
                         {"LastUpdate", item.LastUpdate},
                         {"Param", item.Param}};
        return {{"Version", Version},
                {"AllItems", items},
                {"IsNew", IsNew},
                {"TotalCount", TotalCount},
                {"LimitCount", LimitCount}};
    }
    // Anything thrown here reaches ReadPlayerData, which keeps the stored file aside and hands
    // back a new model, so one bad item rejects the whole record.
    static InventoryModel FromJson(const nlohmann::json& j) {
        InventoryModel m;
        m.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
        if (auto it = j.find("AllItems"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw std::invalid_argument("AllItems is not an object");
            for (auto e = it->begin(); e != it->end(); ++e) {
                InventoryItem<T> item;
                // Count is the one required member of an item: at() throws when it is absent,
                // while the times fall back to 0.
                const auto count = Platform::CheckedNumber::FromJson<int>(e->at("Count"));
                if (!count) throw std::out_of_range("an item count is not a whole number in range");
                item.Count = *count;
                item.CreateTime = Platform::CheckedNumber::MemberOr<int64_t>(*e, "CreateTime", 0);
                item.LastUpdate = Platform::CheckedNumber::MemberOr<int64_t>(*e, "LastUpdate", 0);
                // An absent or null Param leaves the default T in place.
                if (auto p = e->find("Param"); p != e->end() && !p->is_null())
                    item.Param = p->template get<T>();
                m.AllItems.emplace(e.key(), std::move(item));
            }
        }
        m.IsNew = j.value("IsNew", true);
        // The total is taken as stored, not summed again from the items.
        m.TotalCount = Platform::CheckedNumber::MemberOr<int>(j, "TotalCount", 0);
        m.LimitCount = Platform::CheckedNumber::MemberOr<int>(j, "LimitCount", 0);
        return m;
    }
};

template <class T>
class PlayerInventory : public PlayerBase<InventoryModel<T>> {
    using Base = PlayerBase<InventoryModel<T>>;

public:
    using Hook = std::function<void(const std::string& id, int amount, const std::string& reason)>;
    // Shared by every inventory of the same T; meant for analytics.
    static inline Hook LogSpend;
    // Gets the amount added, whereas OnCountChange gets the old and new counts. An empty hook is
    // skipped.
    static inline Hook LogEarn;

    explicit PlayerInventory(std::string key) : Base(std::move(key)) {}

    using Base::Load;
    // Loads, then adds the given items whose ids are not stored yet (unsaved, not counted).
    Platform::Async::Task<void> Load(std::map<std::string, InventoryItem<T>> dcInitDeposit) {
        co_await Base::Load();
        // Since TotalCount is left alone, an initial item with a count of 5 takes up none of the
        // room under the limit.
        for (auto& [id, item] : dcInitDeposit) this->_model.AllItems.try_emplace(id, std::move(item));
    }

    int GetCount(const std::string& id) const {
        auto it = this->_model.AllItems.find(id);
        return it == this->_model.AllItems.end() ? 0 : it->second.Count;
    }
    // Null for an unknown id. The pointer survives the adding of other ids, but not a Load. Edits
    // made through it start no save and leave TotalCount unchanged.
    InventoryItem<T>* GetItem(const std::string& id) {
        auto it = this->_model.AllItems.find(id);
        return it == this->_model.AllItems.end() ? nullptr : &it->second;
    }
    T GetParam(const std::string& id) const {
        auto it = this->_model.AllItems.find(id);
        return it == this->_model.AllItems.end() ? T{} : it->second.Param;
    }

    bool New() const { return this->_model.IsNew; }
    void SetNew(bool value) {
        this->_model.IsNew = value;
        StartSave();
    }
    int GetLimit() const { return this->_model.LimitCount; }
    // Lowering the limit below the current total removes nothing; Add just refuses until enough
    // has been subtracted. A value under 1 lifts the limit.
    void SetLimit(int value) {
        this->_model.LimitCount = value;
        StartSave();
    }
    int GetTotal() const { return this->_model.TotalCount; }

    bool Add(const std::string& id, int count, const std::string& reason) {
        if (count <= 0) return false;
        // The item is made before the limit test, so a refused add of a new id leaves it at 0.
        auto [it, inserted] = this->_model.AllItems.try_emplace(id);
        InventoryItem<T>& item = it->second;
        const int limit = this->_model.LimitCount;
        // The limit applies to the total over all ids, not to one item. The sum is taken in 64
        // bits so that it cannot overflow: with a limit of 10 and a total of 8, adding 2 passes
        // and adding 3 is refused.
        if (limit >= 1 && int64_t{this->_model.TotalCount} + count > limit) return false;
        const int old = item.Count;
        item.Count = detail::WrapAdd(item.Count, count);
        item.LastUpdate = Dask::Utils::DateUtils::UtcSecondNow();
        this->_model.TotalCount = detail::WrapAdd(this->_model.TotalCount, count);
        // Count, time and total are already set, so a listener that queries the inventory sees the
        // new state.
        OnCountChange.Invoke(id, old, item.Count, reason);
        if (LogEarn) LogEarn(id, count, reason);
        StartSave();
        return true;
    }

    bool Subtract(const std::string& id, int count, const std::string& reason) {
        InventoryItem<T>* item = GetItem(id);
        // Takes the full amount or nothing: with 3 held, a request for 4 changes nothing and
        // returns false. An item brought down to 0 stays in the map with its Param.
        if (count <= 0 || !item || item->Count < count) return false;
        const int old = item->Count;
        item->Count -= count;
        item->LastUpdate = Dask::Utils::DateUtils::UtcSecondNow();
        // The count is known to be positive here, so negating it cannot overflow.
        this->_model.TotalCount = detail::WrapAdd(this->_model.TotalCount, -count);
        OnCountChange.Invoke(id, old, item->Count, reason);
        if (LogSpend) LogSpend(id, count, reason);
        StartSave();
        return true;
    }

    // Works only on an existing item and leaves its LastUpdate as it was.
    bool SetParam(const std::string& id, T param) {
        InventoryItem<T>* item = GetItem(id);
        if (!item) return false;
        item->Param = std::move(param);
        // The listener gets the stored value but not the id it belongs to.
        OnParamChange.Invoke(item->Param);
        StartSave();
        return true;
    }

    // (id, old count, new count, reason)
    Game::Core::OneListener<const std::string&, int, int, const std::string&> OnCountChange;
    Game::Core::OneListener<const T&> OnParamChange;

private:
    // The model is turned into JSON before the call returns, so later changes are not part of this
    // save. The this-> is required because Save comes from a base that depends on T.
    void StartSave() { this->Save().Forget(); }
};

}  // namespace Brisko::LocalPlayerData
