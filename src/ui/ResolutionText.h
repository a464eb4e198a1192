// ResolutionText: a diagnostic label showing the screen size as "{width}x{height}" each frame.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class ResolutionText : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ResolutionText>&) {}
    void OnUpdate() override;
};

} // namespace game
