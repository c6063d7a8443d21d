// Services of the game flow, the shell and the dialogs that the rollout, suggestion, statistics and
// end-of-game windows call. Those subsystems install the real ones; until then each does nothing (or
// answers the neutral value), and tests install their own to watch the calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/EngineRecords.h"
#include "model/Flags.h"

namespace tools {

struct ToolHooks {
    // The dialog frame.
    std::function<int()> previousDialog;
    std::function<void(int window)> setPreviousDialog;
    std::function<void(Flag okLive, Flag cancelLive)> setDialogButtonLive;
    std::function<void()> enableMenus;
    std::function<void()> updateBoardCursor;
    std::function<void(std::string_view title, std::string_view text)> largeMessageDone;
    // Spoken commands: a slot of the language models put in force; the model saved before, put back.
    std::function<void(int slot)> setLanguageModel;
    std::function<void()> restorePreviousLanguageModel;
    std::function<bool()> speechBusy;
    std::function<void()> stopSpeaking;
    std::function<void()> beep;
    // A real pause, even while a rollout runs (the beeps at its end).
    std::function<void(double seconds)> pause;
    // The game flow.
    std::function<void()> takeBackOneMove;
    std::function<void()> undoRoll;
    std::function<void()> takeBackCube;
    std::function<void(Flag quiet)> takeBackTurn;
    std::function<bool(int controlId)> isButtonShown;
    std::function<void(const BestMoveRec& play)> playSuggestedMove;
    std::function<void()> undoAllMoves;
    std::function<void()> madeGoodMove;
    std::function<void(Flag redraw)> startNewGame;
    std::function<void()> computerRollsAndMoves;
    // The finished move waits for a confirming Done (the review is open).
    std::function<void()> markMovePendingConfirmation;
    // True while the opening roll's move is being played.
    std::function<bool()> firstMoveOfGame;
    // The shell and the dialogs.
    std::function<void()> printBestMoves;
    std::function<void()> newMatchDialog;
    // The text of an item of the personality menu.
    std::function<std::string(int personality)> personalityMenuText;
};

ToolHooks& toolHooks();
void resetToolHooks();

} // namespace tools
