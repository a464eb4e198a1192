// FeedbackTypes: registers the feedback assets and components (one-shot, continuing and
// ship-movement feedbacks, the controller and its handlers, the activator, the button click, the
// music player) together with the engine pieces they are authored with (audio sources, the camera
// shaker, haptic clips) for content under their class names.
#pragma once

namespace game {

void RegisterFeedbackTypes();

} // namespace game
