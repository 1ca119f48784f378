// The books of world 1 through the real executable: takings left in a room's pile are collected when
// the player walks up to it, and the wallet grows by exactly that; the supply books balance (taken out
// of the supply room = used + thrown away + still carried) at the end of the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/storage/SqliteKeyValueStore.h"
#include "tests/play/HeadlessRunSupport.h"

namespace fs = std::filesystem;

namespace {

class SupplyBooks : public PlayTest::HeadlessRunFixture {
protected:
    SupplyBooks() : HeadlessRunFixture("moorvale_supplybooks") {}

    std::string Run(const std::string& args) {
        return RunHeadless("player", "run-" + std::to_string(++runs) + ".txt", "--seed 3 " + args);
    }

    int runs = 0;
};

TEST_F(SupplyBooks, ACollectedPileReachesTheWalletWholeAndTheSupplyBooksBalance) {
    const std::string first = Run("--seconds 3");
    ASSERT_EQ(Field(first, "cash"), "100") << first;
    EXPECT_EQ(Field(first, "cash_piles"), "16") << "the reception's pile, one per room and per station, the "
                                                   "restaurant one per table, and the car park's\n"
                                                << first;
    {
        auto store = Platform::SqliteKeyValueStore::Open(root / "player" / "prefs.sqlite");
        ASSERT_TRUE(store);
        store->SetInt("CashHotel1Room0", 90);
    }
    // Walk left and up from the start to the side of room 0, where its pile lies.
    const fs::path script = root / "walk.txt";
    std::ofstream(script) << "3.00 down 270 400\n3.05 move 240 420\n3.10 move 210 440\n3.15 move 190 450\n"
                             "4.60 move 190 450\n4.65 up 190 450\n";
    const std::string second = Run("--seconds 7 --input '" + script.string() + "'");
    EXPECT_EQ(Field(second, "cash_collected"), "90") << second;
    EXPECT_EQ(Field(second, "cash"), "190") << second;

    std::smatch m;
    const std::string books = Field(second, "supplies");
    ASSERT_TRUE(std::regex_match(books, m, std::regex("(\\d+)/(\\d+)/(\\d+)/(\\d+)"))) << second;
    EXPECT_EQ(std::stoll(m[1]), std::stoll(m[2]) + std::stoll(m[3]) + std::stoll(m[4])) << books;

    auto store = Platform::SqliteKeyValueStore::Open(root / "player" / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("CashHotel1Room0", -1), 0) << "the collected pile is saved empty";
}

}  // namespace
