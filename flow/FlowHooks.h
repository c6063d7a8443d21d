// What the game flow needs of the board window, the dialogs, the tools, speech and the shell beyond
// model/Services.h. Each subsystem fills its entries when it starts; an empty entry does nothing and
// answers as a board without windows would (tests fill the ones they watch).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/BoardRect.h"

namespace flow {

struct Hooks {
    // Board window: a man's slide, the cube's slide, the cube picture, the tutor's grade picture, the
    // last-turn lines, the direction of the board, and the window's input.
    std::function<void(const BoardRect& from, const BoardRect& to, int place, int piece, int speedKind)>
        animatePiece;
    std::function<void(int fromTop, int toTop)> animateCube;
    std::function<void()> eraseCube;
    std::function<void(int grade)> drawTutorGrade;
    std::function<void()> eraseTutorGrade;
    std::function<void(bool flag)> updateLastTurn;
    std::function<void()> clearLastTurn;
    // The last turn's moves in backgammon notation, numbered as the player who made them sees the board.
    std::function<std::string()> lastMoveNotation;
    std::function<void()> toggleDirection;
    std::function<void()> pollEvents;
    std::function<void()> eraseDicePlaces;
    std::function<void()> beep;

    // Dialogs.
    std::function<void(std::string_view text)> cubeDoubleDialog;
    std::function<void()> concedeDialog;
    std::function<void()> concedeSelectionDialog;
    std::function<void()> displayConcedeDialog;
    // Marks a dialog button as answering Return (1) or Escape (2).
    std::function<void(int button, bool live)> setDialogButtonLive;

    // Tools: the end-of-game window, the tutor's review, and the rollouts.
    std::function<void(std::string_view text)> endGameDialog;
    std::function<void()> showTutorReview;
    std::function<void(std::string_view title)> startRollout;
    std::function<void()> tallyRolloutGame;
    std::function<void()> nextRolloutGame;
    std::function<bool()> rolloutStopRequested;
    std::function<void()> endRollout;

    // Speech and the shell.
    std::function<void()> speakDice;
    std::function<void(int set)> selectLanguageModel;   // 0 roll, 1 done, 2 move
    std::function<void()> restorePreviousLanguageModel;
    std::function<void()> stopAutoPlay;
    std::function<void()> enableMenus;
    std::function<void()> waitForSpeech;
};

Hooks& hooks();
void resetHooks();

template <typename F, typename... Args>
void call(const std::function<F>& hook, Args&&... args)
{
    if (hook) hook(std::forward<Args>(args)...);
}

} // namespace flow
