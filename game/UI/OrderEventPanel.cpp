/*
 * Sets the event's start time if it has none, then compares it with the clock to choose the state.
 */
#include "UI/OrderEventPanel.h"

#include "Managers/OrderManager.h"

void OrderEventPanel::Init() {
    OrderManager* order = OrderManager::Instance();
    if (!order) return;
    const engine::DateTime now = engine::Clock::Current().Now();
    // MinValue marks an event that never started.
    if (order->eventStartTime == engine::DateTime::MinValue()) order->eventStartTime = now;
    if (now < order->eventStartTime) {
        eventState = 0;
    } else {
        // Exactly 72 hours counts as over.
        eventState = (now - order->eventStartTime).TotalHours() < kEventHours ? 1 : 2;
    }
}
