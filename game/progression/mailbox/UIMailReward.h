#pragma once
// The reward rows of a mail, one per item of its reward list.
#include <vector>

#include "game/core/records/MailModel.h"
#include "game/progression/mailbox/UIMailRewardItem.h"
#include "kit/widgets/ListItemGenerator.h"

namespace Game::Progression {

class UIMailReward : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Setup(const Orl::MailModel& mail);
    // The rows shown now, in order.
    const std::vector<UIMailRewardItem*>& Rows() const { return _rows; }

private:
    Platform::Handle<Brisko::UI::ListItemGenerator> _itemGenerator;
    std::vector<UIMailRewardItem*> _rows;
};

}  // namespace Game::Progression
