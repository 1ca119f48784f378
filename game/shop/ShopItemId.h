/*
 * Gives the shop records' integer ids their names and tells a store payment (IAP) from a token
 * payment (QUOR), the choice ShopPurchase::Buy branches on.
 */
#pragma once
// The shop table's pack ids, and how a price is paid.
namespace Game::Shop {

enum class ShopItemId : int {
    CashPack1 = 16,
    CashPack2 = 17,
    CashPack3 = 18,
    GemPack1 = 22,
    GemPack2 = 23,
    GemPack3 = 24,
    GemPack4 = 25,
    GemPack5 = 26,
    GemPack6 = 27,
    NoAdsPack = 28,
    NoAdsPack15 = 29,
    NoAdsPack30 = 30,
    NoAdsPack50 = 31,
    PremiumPack = 32,
    PremiumPack10 = 33,
    PremiumPack20 = 34,
    MoorvaleSilver = 35,
    MoorvaleGold = 36,
    RodiruduZazivSilver = 37,
    RodiruduZazivGold = 38,
    LiveOpsOffer = 40,
    PosionPack1 = 41,
    PosionPack2 = 42,
    PosionPack3 = 43,
    Fund1 = 44,
    Fund2 = 45,
    PremiumPackAlt = 61,
    PremiumPackAlt10 = 62,
    PremiumPackAlt20 = 63,
    // Lies far above the pack ids, so it equals none of them.
    NONE = 999999999,
};

enum class PurchaseType : int { IAP = 0, QUOR = 1 };

}  // namespace Game::Shop
