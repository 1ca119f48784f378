/*
 * Shows one milestone as an open or claimed gift box and pays it out during the manager's claim
 * event. Setup binds the record and subscribes once per manager; ClaimMilestone then flips the
 * look, marks the milestone as claimed and appends its rewards to the manager's item list.
 */
#include "game/progression/UIDailyAttendanceMilestoneItem.h"

#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyAttendanceMilestoneItem);

void UIDailyAttendanceMilestoneItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_giftbox", _giftbox)
        .Field("_giftboxClaimed", _giftboxClaimed)
        .Field("_textMilestone", _textMilestone);
}

void UIDailyAttendanceMilestoneItem::OnDestroy() {
    if (auto* manager = _subscribedTo.Get())
        manager->AttendanceClaimed() -= {this, &UIDailyAttendanceMilestoneItem::ClaimMilestone};
}

void UIDailyAttendanceMilestoneItem::Setup(DailyAttendanceManager::MilestoneRecord* record) {
    _record = record;
    gameObject()->SetActive(record != nullptr);
    auto* manager = DailyAttendanceManager::Find();
    // Subscribing comes before the return for a missing record, so a hidden box may be subscribed
    // too; ClaimMilestone therefore checks the record itself.
    if (manager && _subscribedTo.Get() != manager) {
        if (auto* old = _subscribedTo.Get())
            old->AttendanceClaimed() -= {this, &UIDailyAttendanceMilestoneItem::ClaimMilestone};
        manager->AttendanceClaimed() += {this, &UIDailyAttendanceMilestoneItem::ClaimMilestone};
        _subscribedTo = Platform::Handle<DailyAttendanceManager>(manager);
    }
    if (!record) return;
    if (auto* t = _textMilestone.Get()) t->SetText(std::to_string(record->Milestones));
    const bool paid = manager && manager->IsMilestoneClaimed(record->Milestones);
    if (auto* o = _giftboxClaimed.Get()) o->SetActive(paid);
    if (auto* o = _giftbox.Get()) o->SetActive(!paid);
}

bool UIDailyAttendanceMilestoneItem::IsClaimedLook() const {
    auto* claimed = _giftboxClaimed.Get();
    return claimed && claimed->activeSelf();
}

void UIDailyAttendanceMilestoneItem::ClaimMilestone(DailyAttendanceManager* sender) {
    // The count must match exactly: at 7 claims a box for 7 pays, while a box for 14 waits. The
    // claimed check stops a second payment of the same milestone.
    if (!sender || !_record || _record->Milestones != sender->DailyAttendanceMilestone() ||
        sender->IsMilestoneClaimed(_record->Milestones))
        return;
    if (auto* o = _giftboxClaimed.Get()) o->SetActive(true);
    if (auto* o = _giftbox.Get()) o->SetActive(false);
    sender->MileStoneClaimed(_record->Milestones);
    // Rewards are only queued in the sender's list here. A part that is 0 adds no item.
    auto& list = sender->ItemList();
    if (_record->Gem > 0) list.emplace_back(Orl::OrlItemType::Gem, _record->Gem);
    if (const int cash = _record->GetCashAmount(); cash > 0) list.emplace_back(Orl::OrlItemType::Cash, cash);
    if (_record->Token > 0) list.emplace_back(Orl::OrlItemType::Clover, _record->Token);
}

}  // namespace Game::Progression
