/*
 * Ties each feedback class to the string that content uses for it, with separate calls for assets
 * and components. It has to run before content naming these types is loaded.
 */
#include "feedback/FeedbackTypes.h"

#include "feedback/BackgroundMusic.h"
#include "feedback/FeedbackActivator.h"
#include "feedback/FeedbackButtonClick.h"
#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerContinuing.h"
#include "feedback/FeedbackHandlerSingle.h"
#include "feedback/FeedbackShipMovementSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "feedback/MotionFlash.h"
#include "platform/content/TypeRegistry.h"

namespace game {

// The strings are independent of the C++ names: a class can be renamed freely, but changing its
// string breaks the content that uses it.
void RegisterFeedbackTypes(platform::TypeRegistry& r) {
    r.Asset<FeedbackSingleSO>("FeedbackSingleSO");
    r.Asset<FeedbackContinuingSO>("FeedbackContinuingSO");
    r.Asset<FeedbackShipMovementSO>("FeedbackShipMovementSO");
    r.Component<FeedbackController>("FeedbackController");
    r.Component<FeedbackHandlerSingle>("FeedbackHandlerSingle");
    r.Component<FeedbackHandlerContinuing>("FeedbackHandlerContinuing");
    r.Component<FeedbackActivator>("FeedbackActivator");
    r.Component<FeedbackButtonClick>("FeedbackButtonClick");
    r.Component<BackgroundMusic>("BackgroundMusic");
    r.Component<MotionFlash>("MotionFlash");
}

} // namespace game
