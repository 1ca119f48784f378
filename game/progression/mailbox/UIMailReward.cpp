/*
 * Shows the rewards of a mail as rows and keeps pointers to the rows it filled. Setup parses the
 * mail's reward string, asks the generator for that many rows and passes each one its item and the
 * mail's claimed flag.
 */
#include "game/progression/mailbox/UIMailReward.h"

#include "game/core/data/OrlItemUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIMailReward);

void UIMailReward::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_itemGenerator", _itemGenerator);
}

void UIMailReward::Setup(const Orl::MailModel& mail) {
    // Emptied before the early return, so Rows() holds nothing from an earlier mail when there is
    // no generator.
    _rows.clear();
    auto* generator = _itemGenerator.Get();
    if (!generator) return;
    const auto items = Orl::OrlItemUtils::ParseStringToListItem(mail.LstRewards.value_or(""))
                           .value_or(std::vector<Orl::OrlItem>{});
    auto rows = generator->Setup<UIMailRewardItem>(static_cast<int>(items.size()));
    // Bounded by both lists, since the generator may return fewer rows than asked for.
    for (std::size_t i = 0; i < rows.size() && i < items.size(); ++i) {
        if (!rows[i]) continue;
        rows[i]->Setup(items[i], mail.IsClaim);
        _rows.push_back(rows[i]);
    }
}

}  // namespace Game::Progression
