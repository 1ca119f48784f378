#pragma once
// The title-data keys the live events read, written by their names.
#include <string_view>

namespace Game::LiveOps {

enum class PLayFabTitleDataKeys { LiveOpsConfig = 0 };

constexpr std::string_view TitleDataKeyName(PLayFabTitleDataKeys key) {
    switch (key) {
        case PLayFabTitleDataKeys::LiveOpsConfig:
            return "LiveOpsConfig";
    }
    return "";
}

}  // namespace Game::LiveOps
