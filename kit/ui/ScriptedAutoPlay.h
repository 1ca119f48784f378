#pragma once
// An input script's automatic-play switch ("auto on", "auto off"), handed to the level in play:
// the platform's script player reaches it through this switch, which the wiring gives it once.
#include <memory>
#include <string_view>

#include "kit/core/seams/Seam.h"
#include "platform/ui/PointerScript.h"

namespace Dask::UI {

class IAutoPlay : public Dask::Core::SeamImplementation {
public:
    virtual void SetAutoPlay(bool on) = 0;
};

// Stands in for the level in play while there is none (before the first, between two): the switch
// is dropped.
class NoLevelAutoPlay final : public IAutoPlay {
public:
    void SetAutoPlay(bool) override {}
    std::string_view ImplementationName() const override { return "NoLevelAutoPlay"; }
    bool IsStandIn() const override { return true; }
};

class ScriptedAutoPlay final : public Platform::UI::IAutoPlaySwitch {
public:
    // Wired by the play state for its level.
    static inline Dask::Core::Seam<IAutoPlay> Level{"ScriptedAutoPlay::Level",
                                                    [] { return std::make_shared<NoLevelAutoPlay>(); }};

    void SetAutoPlay(bool on) override { Level->SetAutoPlay(on); }
};

}  // namespace Dask::UI
