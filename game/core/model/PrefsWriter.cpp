/*
 * Each setter picks its route afresh on every call, so values written before a save owner exists
 * take the direct branch and later ones the typed save.
 */
#include "game/core/model/PrefsWriter.h"

#include "game/account/PlayerGeneralData.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Domain {

using Game::Account::PlayerGeneralData;
using Platform::PlayerPrefs;

namespace {

// Null both when there is no owner and when the owner has no general data yet.
PlayerGeneralData* TypedSave() {
    return PlayerGeneralData::SaveOwner ? PlayerGeneralData::SaveOwner->GetGeneralData() : nullptr;
}

}  // namespace

void PrefsWriter::SetInt(const std::string& key, int value) {
    // Returning here keeps a write dropped by a locked save from reaching the store through the
    // lines below.
    if (auto* save = TypedSave()) return save->SetInt(key, value);
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

void PrefsWriter::SetFloat(const std::string& key, float value) {
    if (auto* save = TypedSave()) return save->SetFloat(key, value);
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}

void PrefsWriter::SetString(const std::string& key, const std::string& value) {
    if (auto* save = TypedSave()) return save->SetString(key, value);
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

// Keys written through the direct branches are not added to this list here.
std::vector<std::string> PrefsWriter::KeyList() {
    return Game::Account::SplitKeyList(PlayerPrefs::GetString(PlayerGeneralData::KEY_LIST_KEY, ""));
}

}  // namespace Game::Domain
