// FeedbackTypes: registers the feedback assets and components (one-shot, continuing and
// ship-movement feedbacks, the controller and its handlers, the activator, the button click, the
// music player) for content under their class names. The engine pieces they are authored with
// (audio sources, the camera shaker, haptic clips) are the engine's (RegisterEngineTypes).
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterFeedbackTypes(platform::TypeRegistry& registry);

} // namespace game
