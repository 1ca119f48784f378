#pragma once
// The registry of quest progress: features register quest models by storage key; reports of an
// action by name update every matching item of every model within its time window, save each
// changed model once and tell that model's listeners.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/playerdata/LocalBaseModel.h"
#include "platform/engine/Delegate.h"

namespace Brisko::LocalPlayerData {

struct QuestItem {
    std::string Id;
    std::string Action;
    int Point = 0;
    int MaxStreakPoint = 0;  // 0 or less: no cap
    int64_t StartTime = 0;   // UTC seconds; 0 or less: always
    int64_t EndTime = 0;     // UTC seconds; 0 or less: never
    int64_t UpdateTime = 0;
    std::vector<int> LstClaimedMilestones;
};

struct QuestModel : LocalBaseModel {
    std::map<std::string, QuestItem> DctItems;

    nlohmann::ordered_json ToJson() const override;
    static QuestModel FromJson(const nlohmann::json& j);
};

// (action, the reported point)
using OnQuestPointChange = Platform::Delegate<void(const std::string& action, int pointChange)>;

class QuestCenter {
public:
    static bool IsContainModel(const std::string& modelKey);
    // The registry shares the model with the feature that registered it.
    static void AddModel(const std::string& modelKey, std::shared_ptr<QuestModel> model);
    static void RemoveModel(const std::string& modelKey);
    static void ClearAll();
    static void AddCallBack(const std::string& modelKey, const OnQuestPointChange& cb);
    static void RemoveCallBack(const std::string& modelKey, const OnQuestPointChange& cb);

    static void AddQuestPoint(const std::string& action, int point);
    static void SetQuestPoint(const std::string& action, int point);
    static void SetQuestPointWithoutValidateHigher(const std::string& action, int point);
    static void AddQuestBestRecord(const std::string& action, int point);
    static void AddQuestStreakPoint(const std::string& action, int point);

    // Registrations and listeners back to empty (tests).
    static void ResetForTests();

private:
    // The rule sets the item's new points and says whether it changed them.
    static void Report(const std::string& action, int point, const std::function<bool(QuestItem&)>& rule);

    static inline std::map<std::string, std::shared_ptr<QuestModel>> _dctModels;
    static inline std::map<std::string, std::vector<OnQuestPointChange>> _dctCallbacks;
};

}  // namespace Brisko::LocalPlayerData
