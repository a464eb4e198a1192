// FeedbackHandlerSingle: plays a one-shot feedback's sound once; active while it sounds.
#pragma once

#include "feedback/FeedbackHandlerBase.h"

namespace game {

class FeedbackHandlerSingle : public FeedbackHandlerBase {
public:
    bool Active() const override;
    void Play();
    void Stop();
};

} // namespace game
