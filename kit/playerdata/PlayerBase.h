#pragma once
// Holder of one stored model under one key.
#include <string>
#include <utility>

#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/PlayerInterface.h"

namespace Brisko::LocalPlayerData {

template <class T>
class PlayerBase : public PlayerInterface {
public:
    explicit PlayerBase(std::string modelKey) : _key(std::move(modelKey)) {}
    PlayerBase(const PlayerBase&) = delete;
    PlayerBase& operator=(const PlayerBase&) = delete;

    std::string GetKey() const override { return _key; }
    T& GetModel() override { return _model; }

    // The holder must outlive the load; saves may outlive the holder.
    virtual Platform::Async::Task<void> Load() {
        std::optional<T> loaded = co_await LocalPlayerData::GetPlayerData<T>(_key);
        _model = loaded ? std::move(*loaded) : T{};
    }
    virtual Platform::Async::Task<void> Save() { return LocalPlayerData::UpdatePlayerData<T>(_key, _model); }

protected:
    T _model;
    std::string _key;
};

}  // namespace Brisko::LocalPlayerData
