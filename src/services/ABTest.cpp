/*
 * Turns the publisher's yes or no into a branch, falling through to Control so that callers need
 * no null case.
 */
#include "services/ABTest.h"

#include "platform/services/PublisherServices.h"
#include "services/Publisher.h"

namespace game {

ABTestVersion ABTest::Version() {
    platform::PublisherServices* services = Publisher::Services();
    if (services && services->IsInSample("OnlyTickets")) return ABTestVersion::OnlyTickets;
    return ABTestVersion::Control;
}

} // namespace game
