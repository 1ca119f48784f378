// A save file of any bytes: the save system's load, then the general-data model and the typed
// inventory read it as the game would.
#include <filesystem>

#include "game/account/PlayerGeneralData.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFileSystem.h"
#include "tests/fuzz/FuzzTarget.h"

MOORVALE_FUZZ_TARGET(Save) {
    FuzzSupport::QuietOnce();
    static const auto dir = std::filesystem::temp_directory_path() / "moorvale-fuzz-save";
    static Platform::SaveFileSystem saves(dir);
    Platform::AtomicFile::Write(saves.FileFor("GeneralData"), FuzzSupport::Text(data, size));
    auto loaded = saves.LoadNow("GeneralData");
    if (loaded.Ok()) {
        try {
            (void)Game::Account::GeneralDataModel::FromJson(nlohmann::ordered_json(loaded.value));
        } catch (const std::exception&) {
            // A record of the wrong shape: the loader's contract is an exception.
        }
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().filename().string().find(".unreadable") != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
    return 0;
}
