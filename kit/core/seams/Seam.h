#pragma once
// A seam is the one place where a lower part of the game calls a feature that a higher part (or
// a later feature) provides: the level asking the skill tree for a factor, a button asking for a
// haptic, the registry reporting an earn to analytics. Each seam is one interface with one owner
// (a static member of the class the readers already use), filled in by one wiring function per
// lifetime: the app's start for what lives as long as the process, the play state's start for
// what lives with a level.
//
// A seam always holds an implementation: until it is wired it holds its stand-in, the neutral
// answer (a factor of 1, a call that does nothing) that the feature would give if it were off,
// so a reader never checks for "unset". Whether the wiring did its job is a separate question,
// answered by IsWired(): the boot test asks it of every seam, by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dask::Core {

// What every implementation of a seam's interface says of itself, so that the boot test can list
// what the running game was wired with.
class SeamImplementation {
public:
    virtual ~SeamImplementation() = default;
    // The implementation's class name, as a maintainer would search for it.
    virtual std::string_view ImplementationName() const = 0;
    // True for the stand-in of a feature that is not built yet (or an off switch).
    virtual bool IsStandIn() const { return false; }
};

class SeamBase {
public:
    SeamBase(const SeamBase&) = delete;
    SeamBase& operator=(const SeamBase&) = delete;

    std::string_view Name() const { return _name; }
    bool IsWired() const { return _wired; }
    // Back to the stand-in and not wired: what a fresh process has.
    virtual void Reset() = 0;
    virtual std::string_view ImplementationName() const = 0;
    virtual bool IsStandIn() const = 0;

protected:
    explicit SeamBase(std::string name);
    ~SeamBase();
    std::string _name;
    bool _wired = false;
};

// Every seam of the process, in the order they were constructed.
class Seams {
public:
    static const std::vector<SeamBase*>& All();
    static SeamBase* Find(std::string_view name);
    // Every seam back to its stand-in, unwired (tests, and the end of a session).
    static void ResetAll();

private:
    friend class SeamBase;
    static std::vector<SeamBase*>& Registry();
};

template <class Interface>
class Seam final : public SeamBase {
public:
    using Factory = std::function<std::shared_ptr<Interface>()>;

    // `standIn` makes the neutral implementation; it is made again on every Reset.
    Seam(std::string name, Factory standIn) : SeamBase(std::move(name)), _standIn(std::move(standIn)) {
        _impl = _standIn();
    }

    // Wires the seam. A null implementation puts the stand-in back, still counted as wired: the
    // wiring chose it.
    void Set(std::shared_ptr<Interface> impl) {
        _impl = impl ? std::move(impl) : _standIn();
        _wired = true;
    }
    // A test's own implementation, which wins over whatever the game's wiring sets later (a
    // whole-game test pins the calendar before the boot wires the real clock). Gone on Reset.
    void Override(std::shared_ptr<Interface> impl) { _override = std::move(impl); }

    void Reset() override {
        _impl = _standIn();
        _override.reset();
        _wired = false;
    }

    Interface& Get() const { return *Active(); }
    Interface* operator->() const { return Active().get(); }
    const std::shared_ptr<Interface>& Shared() const { return Active(); }

    std::string_view ImplementationName() const override { return Active()->ImplementationName(); }
    bool IsStandIn() const override { return Active()->IsStandIn(); }

private:
    const std::shared_ptr<Interface>& Active() const { return _override ? _override : _impl; }

    Factory _standIn;
    std::shared_ptr<Interface> _impl;
    std::shared_ptr<Interface> _override;
};

}  // namespace Dask::Core
