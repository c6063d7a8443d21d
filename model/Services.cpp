#include "model/Services.h"

#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/core/PrivateEvents.h"

platform::Str255 gStatusText;

namespace {
constexpr std::size_t kStatusTextLength = 63;
}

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
    if (isSet(gRolloutRunning)) return;
    gStatusText = text.substr(0, platform::utf8CutLength(text, kStatusTextLength));
    if (auto& hook = services::hooks().showStatusMessage) hook(gStatusText.view(), speak);
}

void showInformationMessage(std::string_view text)
{
    if (auto& hook = services::hooks().showInformationMessage) hook(text);
}

void pauseSeconds(double seconds)
{
    if (isSet(gRolloutRunning) || isSet(gOptions.fastPlay)) return;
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

void refreshDrawer()
{
    if (auto& hook = services::hooks().refreshDrawer) hook();
}

int mainScreenHeight()
{
    auto& hook = services::hooks().mainScreenHeight;
    return hook ? hook() : 0;
}

void setMenuItemEnabled(int menu, int item, bool enabled)
{
    if (auto& hook = services::hooks().setMenuItemEnabled) hook(menu, item, enabled);
}

void resetServiceRecords() { gStatusText.clear(); }

void postPrivateEvent(int kind) { platform::privateEvents().post(kind); }
