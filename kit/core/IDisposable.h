#pragma once
// Something that releases what it holds when told to: unsubscribes from ticks and events, disposes what
// it created. Dispose may be called more than once (a context disposes an object once per entry).

namespace Game::Core {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Game::Core
