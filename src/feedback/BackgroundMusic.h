// BackgroundMusic: plays its music tracks one after another in random order (a track may come
// twice in a row), each at its authored volume times the feedback volume multiplier. One player
// survives scene loads; a second one, arriving with a new scene, removes itself. The next-track
// schedule runs on game time, so it waits while the game is frozen (the track keeps playing).
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <vector>

namespace game {

class BackgroundMusic : public platform::Component {
public:
    std::vector<platform::ObjectRef<platform::AudioSource>> _audioSources; // one per track

    static void Bind(platform::FieldBuilder<BackgroundMusic>& b);
    static BackgroundMusic* Instance();

    void PlayRandomMusic();
    /// Index of the track started last; -1 before the first.
    int CurrentTrack() const { return _current; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<BackgroundMusic> _instance;

    std::vector<float> _initialVolumes;
    int _current = -1;
};

} // namespace game
