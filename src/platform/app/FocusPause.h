// FocusPause: while the app is paused (the desktop window lost focus or was minimised) game time
// is held through the one owner of game time and every sounding voice is held; both go on when
// the app resumes. The store commits on the same pause (StoreModule), so nothing is lost when
// the player closes the game from the task bar. Registered for window runs only.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Time.h"

namespace platform {

class FocusPause : public EngineModule {
public:
    static constexpr const char* Holder = "focus";

    bool Paused() const { return _hold.Holding(); }
    void OnApplicationPause(Engine& engine, bool paused) override;

private:
    TimeHold _hold;
};

} // namespace platform
