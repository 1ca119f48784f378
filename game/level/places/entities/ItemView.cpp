/*
 * Passes a trigger spot's kind through a field visitor, and holds the tables that tie content
 * names to the values of three enums. VisitFields hands _type to VisitItemType, which offers the
 * visitor the field together with its table. The three table functions are static and keep no
 * state, so another view can run a field of its own through them and share the same names.
 */
#include "game/level/places/entities/ItemView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemView);

// The value goes in by reference, so the visitor works on the caller's own field. The names are
// spelled exactly as the enumerators are; renaming one side alone cuts off the content that uses
// the old name.
void ItemView::VisitItemType(Platform::FieldVisitor& v, std::string_view name, ItemType& value) {
    v.Enum(name, value,
           {{"None", ItemType::None},
            {"Clean", ItemType::Clean},
            {"CashPile", ItemType::CashPile},
            {"BuyUpdate", ItemType::BuyUpdate},
            {"ReceptionDesk", ItemType::ReceptionDesk},
            {"DropInventory", ItemType::DropInventory},
            {"ShowHud", ItemType::ShowHud},
            {"GetInventory", ItemType::GetInventory},
            {"Bonus", ItemType::Bonus},
            {"ReceptionCar", ItemType::ReceptionCar},
            {"Sauna", ItemType::Sauna},
            {"DropInventorySauna", ItemType::DropInventorySauna},
            {"DropInventoryToilet", ItemType::DropInventoryToilet},
            {"DropInventorySaunaAndToilet", ItemType::DropInventorySaunaAndToilet},
            {"VIP", ItemType::VIP},
            {"DropInventorySushi", ItemType::DropInventorySushi},
            {"DropInventoryRamen", ItemType::DropInventoryRamen},
            {"FishFootMassageClean", ItemType::FishFootMassageClean},
            {"DropInventoryTea", ItemType::DropInventoryTea},
            {"UnitSleep", ItemType::UnitSleep},
            {"DropInventoryTowel", ItemType::DropInventoryTowel},
            {"Bug", ItemType::Bug}});
}

void ItemView::VisitInventoryType(Platform::FieldVisitor& v, std::string_view name,
                                  Game::Config::InventoryType& value) {
    using K = Game::Config::InventoryType;
    v.Enum(name, value,
           {{"None", K::None},
            {"ToiletPaper", K::ToiletPaper},
            {"SodaCan", K::SodaCan},
            {"SaunaCoal", K::SaunaCoal},
            {"PaperAndCoal", K::PaperAndCoal},
            {"Sushi", K::Sushi},
            {"Ramen", K::Ramen},
            {"Towel", K::Towel},
            {"Tea", K::Tea},
            {"Sake", K::Sake},
            {"Onigiri", K::Onigiri}});
}

// Two values have two names each: "Swim" and "Bath" both stand for Swim, "Toilet" and "IdleToilet"
// for Toilet. Without the last two rows, content that still carries those names would match
// nothing here.
void ItemView::VisitAnimationType(Platform::FieldVisitor& v, std::string_view name, AnimationType& value) {
    v.Enum(name, value,
           {{"Idle", AnimationType::Idle},
            {"Sit", AnimationType::Sit},
            {"Sleep", AnimationType::Sleep},
            {"Toilet", AnimationType::Toilet},
            {"SitSauna", AnimationType::SitSauna},
            {"Eat", AnimationType::Eat},
            {"Swim", AnimationType::Swim},
            // Names of older content.
            {"Bath", AnimationType::Swim},
            {"IdleToilet", AnimationType::Toilet}});
}

// A subclass that overrides this has to call it or visit _type itself, or the kind keeps its
// default of None.
void ItemView::VisitFields(Platform::FieldVisitor& v) {
    VisitItemType(v, "_type", _type);
}

}  // namespace Game::Level
