// The runtime alert raised by a failed bounds test, and what the program does after it.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace platform {

struct RangeAlert {
    std::string unit;   // source file
    int line = 0;
    long long index = 0;
    long long low = 0;
    long long high = 0;
};

// Thrown by the test handler so that a test can assert a bad access.
class RangeAlertError : public std::runtime_error {
public:
    explicit RangeAlertError(const RangeAlert& alert);
    RangeAlert alert;
};

enum class AlertChoice { continueRun, quit };

// What the alert does. The default handler logs the alert and continues; the shell installs one that asks
// the user; tests install `throwingRangeAlertHandler`.
using RangeAlertHandler = AlertChoice (*)(const RangeAlert&);
void setRangeAlertHandler(RangeAlertHandler handler);
AlertChoice throwingRangeAlertHandler(const RangeAlert& alert);

// Quitting after an alert ends the process at once: nothing is saved, so a saved game is never
// overwritten with a state that went wrong.
[[noreturn]] void quitAfterAlert();

// Raises the alert for `index` outside [low, high]; returns only when the handler chose to continue.
void raiseRangeAlert(long long index, long long low, long long high,
                     const std::source_location& where);

} // namespace platform
