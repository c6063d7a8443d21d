// Between the platform's key, pause and input-flush code; not for the program.
#pragma once

#include <QPoint>

#include <functional>

namespace platform {

// While set, every input event is thrown away as it is delivered.
void setDroppingInput(bool dropping);
// Input stamped no later than the newest input seen so far is dropped from now on, so events the
// system had already produced before a flush cannot arrive late.
void raiseInputWatermark();

// The mouse as the input events seen so far leave it.
QPoint trackedMousePosition();
bool trackedMouseButtonDown();
// Presses of the primary button seen so far, released or not.
unsigned trackedMousePresses();
// Keys pressed in the program's windows so far, repeats not counted.
unsigned trackedKeyPresses();

// While set, the system's request to quit calls this in place of the program's quit handler: a wait that
// must end first, so that the program quits once the step that waited is complete.
void setSystemQuitDiverter(std::function<void()> divert);

} // namespace platform
