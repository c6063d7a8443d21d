/*
 * Turns a failed bounds test into a RangeAlert record and hands it to one replaceable handler,
 * whose answer decides whether the caller carries on or the process ends.
 */
#include "platform/core/RuntimeAlert.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::string describe(const RangeAlert& a)
{
    return "Index " + std::to_string(a.index) + " outside " + std::to_string(a.low) + ".." +
           std::to_string(a.high) + " in " + a.unit + " line " + std::to_string(a.line);
}

AlertChoice logAndContinue(const RangeAlert& alert)
{
    devLog("Range alert: " + describe(alert));
    return AlertChoice::continueRun;
}

RangeAlertHandler gHandler = logAndContinue;

} // namespace

RangeAlertError::RangeAlertError(const RangeAlert& a) : std::runtime_error(describe(a)), alert(a) {}

// Null restores the logging handler, so gHandler can be called without a test.
void setRangeAlertHandler(RangeAlertHandler handler) { gHandler = handler ? handler : logAndContinue; }

AlertChoice throwingRangeAlertHandler(const RangeAlert& alert) { throw RangeAlertError(alert); }

void quitAfterAlert()
{
    devLog("Quitting after a range alert; nothing is saved.");
    // _exit skips atexit handlers and static destructors, so no saving done there can run.
    _exit(3);
}

void raiseRangeAlert(long long index, long long low, long long high, const std::source_location& where)
{
    std::string unit = where.file_name();
    // file_name() may carry a whole path; the alert keeps just its last piece.
    std::size_t slash = unit.find_last_of('/');
    if (slash != std::string::npos) unit = unit.substr(slash + 1);
    RangeAlert alert{unit, static_cast<int>(where.line()), index, low, high};
    if (gHandler(alert) == AlertChoice::quit) quitAfterAlert();
}

} // namespace platform
