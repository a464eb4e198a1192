/*
 * Takes at most one time hold however often a pause is reported, and skips the voices when there
 * is no audio system.
 */
#include "platform/app/FocusPause.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace platform {

void FocusPause::OnApplicationPause(Engine& engine, bool paused) {
    if (paused) {
        if (!_hold.Holding()) _hold = engine.GetTime().Hold(Holder);
    } else {
        _hold.Release();
    }
    if (auto* audio = AudioSystem::Of(engine)) audio->HoldAll(paused);
}

} // namespace platform
