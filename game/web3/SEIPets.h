#pragma once
// A wallet pet: its id (the pet table's row), rarity, level and its attributes, each at a rarity of
// its own.
#include <vector>

namespace Game::Web3 {

struct SEIPetsAttribute {
    int attribute_id = 0;
    int rarity_id = 0;
};

struct SEIPets {
    int id = -1;
    int rarity_id = 0;
    int level = 0;
    std::vector<SEIPetsAttribute> attributes;

    // The rarity of the pet's attribute of that id; 0 when it has none.
    int AttributeRarity(int attributeId) const {
        for (const auto& a : attributes)
            if (a.attribute_id == attributeId) return a.rarity_id;
        return 0;
    }
};

}  // namespace Game::Web3
