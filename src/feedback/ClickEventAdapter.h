// ClickEventAdapter: a stand-in click source for objects whose button does not offer a click
// event itself; whoever handles the button's press calls Click().
#pragma once

#include "feedback/ClickEventSource.h"
#include "platform/core/Component.h"

namespace game {

class ClickEventAdapter : public platform::Component, public ClickEventSource {
public:
    platform::Event<>& ClickEvent() override { return _clicked; }
    void Click() { _clicked.Raise(); }

private:
    platform::Event<> _clicked;
};

} // namespace game
