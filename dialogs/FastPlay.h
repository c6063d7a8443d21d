// Fast play: the game as fast as it can run. Switching it on keeps the user's values of the settings it
// forces and switching it off gives them back; Auto Finish forces the same values over a copy of its own.
#pragma once

#include <functional>

#include "model/Flags.h"

// Copies the forced settings first unless fast play is on already, then forces fast play's values.
void turnFastPlayOn();
// Gives back the user's values of the forced settings (when this run holds them) and clears fast play.
void turnFastPlayOff();
// The preferences were read with fast play on: the values read are the user's, and fast play's own are
// forced again.
void resumeFastPlayAfterReading();
// Runs `use` with the user's own values in the settings records (the ones fast play and Auto Finish will
// give back), then puts the values in force back: the preferences file keeps the user's settings.
void withUserSettingsInForce(const std::function<void()>& use);

// Auto Finish keeps what is in force (fast play's values, possibly), forces fast play's values while it
// runs, and puts its copy back when it ends; without a copy the end changes nothing.
void beginAutoFinishSettings();
void endAutoFinishSettings();
// The speech switch in force when Auto Finish began (the one in force when it does not run).
Flag speechBeforeAutoFinish();

void resetFastPlayRecords();
