/*
 * Takes its in-use state from the audio source, so a handler becomes reusable when its sound ends,
 * without a Stop.
 */
#include "feedback/FeedbackHandlerSingle.h"

#include "platform/audio/AudioSource.h"

namespace game {

bool FeedbackHandlerSingle::Active() const {
    auto* source = AudioSource();
    return source && source->IsPlaying();
}

void FeedbackHandlerSingle::Play() {
    if (auto* source = AudioSource()) source->Play();
}

void FeedbackHandlerSingle::Stop() {
    if (auto* source = AudioSource()) source->Stop();
}

} // namespace game
