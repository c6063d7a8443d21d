#include "model/Services.h"

#include "platform/core/PrivateEvents.h"

namespace services {

Hooks& hooks()
{
    static Hooks installed;
    return installed;
}

void resetHooks() { hooks() = Hooks{}; }

} // namespace services

void showStatusMessage(std::string_view text, bool speak)
{
    if (auto& hook = services::hooks().showStatusMessage) hook(text, speak);
}

void showInformationMessage(std::string_view text)
{
    if (auto& hook = services::hooks().showInformationMessage) hook(text);
}

void pauseSeconds(double seconds)
{
    if (auto& hook = services::hooks().pauseSeconds) hook(seconds);
}

void redrawBoard()
{
    if (auto& hook = services::hooks().redrawBoard) hook();
}

bool isModifierKeyDown(services::Modifier key)
{
    auto& hook = services::hooks().isModifierKeyDown;
    return hook ? hook(key) : false;
}

void drawPipCountsOnBoard()
{
    if (auto& hook = services::hooks().drawPipCounts) hook();
}

void postPrivateEvent(int kind) { platform::privateEvents().post(kind); }
