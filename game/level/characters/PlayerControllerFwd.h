#pragma once
// What the level registry needs of the player, without the player's own header: the controller is
// only named here, and the registry reads it through IPlayerBuffs, which PlayerController implements.
#include <type_traits>

#include "platform/engine/Vector.h"

namespace Game::Level {

class PlayerController;

class IPlayerBuffs {
public:
    virtual ~IPlayerBuffs() = default;
    // The player view's position, for reach tests.
    virtual Platform::Vector3 GetPlayerPosition() const = 0;
    // Seconds left of the speed and carry buffs; 0 or below when none runs.
    virtual int GetRemainBuffTime() const = 0;
    virtual void SetRemainBuffTime(int seconds) = 0;
    virtual int GetRemainBuffCarryTime() const = 0;
    // Applies the speed buff to the walk speed and goes idle.
    virtual void GetBuffedSpeedUnicornOnly() = 0;
};

// The registry's player field: holds the controller and, when it implements IPlayerBuffs, that face
// too. Assign the controller itself (the conversion is made where its type is complete).
class PlayerSlot {
public:
    PlayerSlot() = default;
    PlayerSlot(std::nullptr_t) {}
    template <class T>
    PlayerSlot(T* player) {
        *this = player;
    }
    template <class T>
    PlayerSlot& operator=(T* player) {
        _controller = player;
        if constexpr (std::is_base_of_v<IPlayerBuffs, T>)
            _buffs = player;
        else
            _buffs = nullptr;
        return *this;
    }
    PlayerSlot& operator=(std::nullptr_t) {
        _controller = nullptr;
        _buffs = nullptr;
        return *this;
    }

    PlayerController* get() const { return _controller; }
    PlayerController* operator->() const { return _controller; }
    explicit operator bool() const { return _controller != nullptr || _buffs != nullptr; }
    IPlayerBuffs* Buffs() const { return _buffs; }

    // Tests and tools that stand in for the player with only its buff face.
    void SetBuffs(IPlayerBuffs* buffs) { _buffs = buffs; }

private:
    PlayerController* _controller = nullptr;
    IPlayerBuffs* _buffs = nullptr;
};

}  // namespace Game::Level
