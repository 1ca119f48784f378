/*
 * Keeps quest models in memory by key and applies reported actions to the matching items. The
 * point methods lead to Report, differing in the rule that decides whether and how an item
 * changes; Report then saves the changed models and calls the listeners registered under their
 * keys. Models are not loaded here: a caller registers each with AddModel, under the key it is to
 * be saved by. Models and callbacks sit in separate maps and are added and removed independently.
 */
#include "kit/playerdata/QuestCenter.h"

#include <algorithm>
#include <stdexcept>

#include "kit/core/Log.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/utils/DateUtils.h"
#include "platform/text/CheckedNumber.h"

namespace Brisko::LocalPlayerData {

nlohmann::ordered_json QuestModel::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [id, item] : DctItems) {
        items[id] = {{"Id", item.Id},
                     {"Action", item.Action},
                     {"Point", item.Point},
                     {"MaxStreakPoint", item.MaxStreakPoint},
                     {"StartTime", item.StartTime},
                     {"EndTime", item.EndTime},
                     {"UpdateTime", item.UpdateTime},
                     {"LstClaimedMilestones", item.LstClaimedMilestones}};
    }
    return {{"Version", Version}, {"DctItems", items}};
}

// Missing members take defaults, but a wrongly shaped list or milestone throws, so a record is
// never accepted with part of its claims dropped.
QuestModel QuestModel::FromJson(const nlohmann::json& j) {
    QuestModel m;
    m.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
    if (auto it = j.find("DctItems"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::invalid_argument("DctItems is not an object");
        for (auto e = it->begin(); e != it->end(); ++e) {
            QuestItem q;
            q.Id = e->value("Id", std::string());
            q.Action = e->value("Action", std::string());
            q.Point = Platform::CheckedNumber::MemberOr<int>(*e, "Point", 0);
            q.MaxStreakPoint = Platform::CheckedNumber::MemberOr<int>(*e, "MaxStreakPoint", 0);
            q.StartTime = Platform::CheckedNumber::MemberOr<int64_t>(*e, "StartTime", 0);
            q.EndTime = Platform::CheckedNumber::MemberOr<int64_t>(*e, "EndTime", 0);
            q.UpdateTime = Platform::CheckedNumber::MemberOr<int64_t>(*e, "UpdateTime", 0);
            if (auto list = e->find("LstClaimedMilestones"); list != e->end() && !list->is_null()) {
                if (!list->is_array()) throw std::invalid_argument("LstClaimedMilestones is not a list");
                for (const auto& n : *list) {
                    const auto milestone = Platform::CheckedNumber::FromJson<int>(n);
                    if (!milestone)
                        throw std::out_of_range("a claimed milestone is not a whole number in range");
                    q.LstClaimedMilestones.push_back(*milestone);
                }
            }
            // Items are filed under the JSON key; the Id inside is read separately and not
            // compared with it.
            m.DctItems.emplace(e.key(), std::move(q));
        }
    }
    return m;
}

bool QuestCenter::IsContainModel(const std::string& modelKey) {
    return _dctModels.count(modelKey) != 0;
}

void QuestCenter::AddModel(const std::string& modelKey, std::shared_ptr<QuestModel> model) {
    // Report dereferences stored models without a check, so null must not get in.
    if (!model) return;
    if (IsContainModel(modelKey)) Game::Log::Error("Model " + modelKey + " exist");
    // A duplicate key is logged, yet the new model still replaces the old one.
    _dctModels[modelKey] = std::move(model);
}

void QuestCenter::RemoveModel(const std::string& modelKey) {
    // Callbacks for the key remain, so they fire again if a model is later added under it.
    _dctModels.erase(modelKey);
}

void QuestCenter::ClearAll() {
    _dctModels.clear();
}

void QuestCenter::AddCallBack(const std::string& modelKey, const OnQuestPointChange& cb) {
    _dctCallbacks[modelKey].push_back(cb);
}

void QuestCenter::RemoveCallBack(const std::string& modelKey, const OnQuestPointChange& cb) {
    auto it = _dctCallbacks.find(modelKey);
    if (it == _dctCallbacks.end()) return;
    auto& list = it->second;
    // Removes the most recently added occurrence, as removing from a combined delegate does.
    auto found = std::find(list.rbegin(), list.rend(), cb);
    // A reverse iterator's base() lies one element further on, hence the std::next. Removing A
    // from A, B, A leaves A, B.
    if (found != list.rend()) list.erase(std::next(found).base());
}

// The rule may modify the item and returns whether it counts as changed; on false the item must be
// left as it was, because nothing would be saved for it.
void QuestCenter::Report(const std::string& action, int point, const std::function<bool(QuestItem&)>& rule) {
    const int64_t now = Dask::Utils::DateUtils::UtcSecondNow();
    std::vector<std::pair<std::string, std::shared_ptr<QuestModel>>> changed;
    for (auto& [key, model] : _dctModels) {
        bool modelChanged = false;
        for (auto& [id, item] : model->DctItems) {
            if (item.Action != action) continue;
            // A time of 0 or less means no bound, and both ends are inclusive: with start 100 and
            // end 200, a report at 200 counts and one at 201 does not.
            if (item.StartTime > 0 && item.StartTime > now) continue;
            if (item.EndTime > 0 && item.EndTime < now) continue;
            if (!rule(item)) continue;
            item.UpdateTime = now;
            modelChanged = true;
        }
        // The copied key and shared pointer keep this list valid even if a listener removes the
        // model.
        if (modelChanged) changed.emplace_back(key, model);
    }
    // Every change is saved before any listener runs, so a throwing listener cannot leave
    // progress unsaved.
    for (auto& [key, model] : changed) LocalPlayerData::UpdatePlayerData(key, *model).Forget();
    // Listeners run once per changed model, however many of its items changed, and get the
    // reported point rather than an item's resulting total.
    for (auto& [key, model] : changed) {
        auto it = _dctCallbacks.find(key);
        if (it == _dctCallbacks.end()) continue;
        const std::vector<OnQuestPointChange> listeners = it->second;  // listeners may unsubscribe
        for (const auto& cb : listeners)
            if (cb) cb(action, point);
    }
}

void QuestCenter::AddQuestPoint(const std::string& action, int point) {
    Report(action, point, [point](QuestItem& item) {
        // The sum is formed in 64 bits and cut to 32, so an overflow wraps around.
        item.Point = static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(item.Point) + point));
        return true;
    });
}

void QuestCenter::SetQuestPoint(const std::string& action, int point) {
    Report(action, point, [point](QuestItem& item) {
        // Only a higher value is taken: at 10, reports of 7 or 10 cause no save and no callback,
        // while 12 is stored.
        if (point <= item.Point) return false;
        item.Point = point;
        return true;
    });
}

void QuestCenter::SetQuestPointWithoutValidateHigher(const std::string& action, int point) {
    Report(action, point, [point](QuestItem& item) {
        // Lower values are accepted too; only an equal one is skipped, which avoids a needless
        // save.
        if (point == item.Point) return false;
        item.Point = point;
        return true;
    });
}

void QuestCenter::AddQuestBestRecord(const std::string& action, int point) {
    // A best record is simply the highest value reported, which is the rule SetQuestPoint applies.
    SetQuestPoint(action, point);
}

void QuestCenter::AddQuestStreakPoint(const std::string& action, int point) {
    Report(action, point, [point](QuestItem& item) {
        // Once the maximum is reached the item is frozen; a maximum of 0 or less never freezes it.
        // Below that the reported value replaces the old one: with a maximum of 5 and 3 points, a
        // report of 4 gives 4 and a report of 0 gives 0.
        if (item.MaxStreakPoint > 0 && item.Point >= item.MaxStreakPoint) return false;
        item.Point = point;
        return true;
    });
}

void QuestCenter::ResetForTests() {
    _dctModels.clear();
    _dctCallbacks.clear();
}

}  // namespace Brisko::LocalPlayerData
