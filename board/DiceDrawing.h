// The dice drawn on the board window: the dice of the roll where they lie, each side's last roll in its
// tray places, used dice greyed, and the shake of a roll. Each die is composed over the bare board in the
// one-die buffer and then copied to the port.
#pragma once

#include <functional>

#include "platform/gui/Offscreen.h"

// The board window's drawing port; the board window installs where to find it (none: nothing is drawn
// into the window, the bookkeeping goes on).
void setDiceWindowPortSource(std::function<platform::Offscreen*()> source);
platform::Offscreen* diceWindowPort();

// The rectangles of the dice of the roll from gDicePlaces: a double takes the four places of the mover's
// half, two dice places 1 and 2; the opening roll puts die 0 in half 0 and die 1 in half 1.
void placeDice();
void drawDie(int die, platform::Offscreen* port);
void drawUsedDie(int die, platform::Offscreen* port);
void drawSideDie(int side, int place, platform::Offscreen* port);
// The four tray places: a die, or the bare board where the place is hidden.
void drawDicePlaces(platform::Offscreen* port);
// The dice of the roll while they show (used ones greyed), then the tray places.
void redrawDice(platform::Offscreen* port);
// Takes the dice of the roll off the board window (their values stay) and shows every tray place.
void eraseDice();
// The bare board over all four tray places (board set-up mode begins).
void eraseDicePlaces(platform::Offscreen* port);
// One frame of the shake: random faces for dice 0 and 1, drawn on the board window.
void drawRandomDiceFrame();
// The roll effect: the dice sound, or two frames of random faces.
void shakeDice();

// Installs placeDice, shakeDice, redrawDice, eraseDice and the used-die painter into model/Services.h.
void installDiceDrawingServices();

void resetDiceDrawingRecords();
