/*
 * Carries a double from the question of who may offer it, through the cube's change of value and
 * owner, to the take, drop or beaver. Human and computer doubles both go through doubleTheCube, so
 * the cube already stands at its new value and with its new owner while the other side answers.
 * The engine replies through gGame.engineTakes and gGame.engineDoubles, which are read straight
 * after each request. A drop records the winner and a single result, then leads to the end-of-game
 * handler.
 */
#include "flow/CubeCode.h"

#include "analysis/DoubleDecision.h"
#include "board/BoardGeometry.h"
#include "dialogs/FastPlay.h"
#include "flow/ButtonCode.h"
#include "flow/ComputerTurn.h"
#include "flow/EndOfGameFlow.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"

using namespace flow;

namespace {
// Top edge of the cube's place for an owner (2 centred); the board layout gives the places.
int cubePlaceTop(int owner)
{
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    // An owner of 0 or 1 gets place 0 or 1 by that player's direction; any other owner means the
    // centred place, 2.
    const int place = owner == 0 || owner == 1 ? (gPlayers[owner].direction == 1 ? 1 : 0) : 2;
    return gCubeRects[direction][place].top;
}

void doubleTheCube()
{
    eraseCube();
    const int before = gCube.owner;
    gCube.value = static_cast<std::int16_t>(gCube.value * 2);
    gCube.previousOwner = gCube.owner;
    // A centred cube goes to the opponent of the side to move, an owned one to the other side.
    // With side 0 to move, a centred cube at 1 becomes 2 and belongs to side 1.
    gCube.owner = static_cast<std::int16_t>(before == game::_cubeCentred ? 1 - gGame.sideToMove : 1 - before);
    // The slide needs both owners, so previousOwner must be saved before owner is overwritten.
    call(hooks().animateCube, cubePlaceTop(gCube.previousOwner), cubePlaceTop(gCube.owner));
    gTurns[gGame.turnIndex].doubleOffered = kTrue;
}
} // namespace

// The silent test, for the computer's doubles; humanMayDouble tells the player why a double is
// refused.
bool mayDouble(int side)
{
    if (gBoardSetupMode == kTrue || gGame.openingRollPending == kTrue || gRules.cubeUsed != kTrue) return false;
    if (gCube.owner != side && gCube.owner != game::_cubeCentred) return false;
    return gCube.value != gCube.maximum;
}

// The first test that fails shows its message and ends the check, so the order decides which
// reason the player sees. Only board set-up refuses without a message. showCubeAdvice relies on
// these messages too.
bool humanMayDouble()
{
    if (gBoardSetupMode == kTrue) return false;
    auto refuse = [](int n) {
        showStatusMessage(msg(n), true);
        return false;
    };
    if (gGame.openingRollPending == kTrue) return refuse(15);
    if (gRules.cubeUsed != kTrue) return refuse(16);
    if (gCube.owner != gGame.sideToMove && gCube.owner != game::_cubeCentred) return refuse(18);
    if (gCube.value == gCube.maximum) return refuse(19);
    if (gGame.diceShowing == kTrue) return refuse(20);
    if (gGame.sideToMove == 1 && gGame.twoHumans != kTrue) return refuse(17);
    if (gPlayType == play::_matchPlay && gCrawfordRule == kTrue && gCrawfordGame == kTrue) return refuse(300);
    return true;
}

void humanDoubles()
{
    if (!humanMayDouble()) return;
    setButton(_passCubeButton, false);
    doubleTheCube();
    if (gGame.twoHumans == kTrue) {
        offerDoubleToHuman();
        return;
    }
    if (computerTakeDecision()) {
        setButton(_takeBackCubeButton, true);
    } else {
        gGame.doubleDropped = kTrue;
        gTurns[gGame.turnIndex].doubleDropped = kTrue;
        // Against the computer the doubler can only be side 0, because humanMayDouble refuses side
        // 1 unless two humans play.
        gGame.winner = 0;
        gGame.resultKind = game::_resultSingle;
        handleEndOfGame();
    }
}

bool computerTakeDecision()
{
    // Cleared first, so an old yes cannot pass for the answer to this double.
    gGame.engineTakes = kFalse;
    askEngine(engine::_engineTake, 1, 1, 0, 0, gRules.skillLevel, static_cast<std::int16_t>(requestPersonality()));
    // With Shift held the answer is returned bare: no message, no statistic and no beaver.
    if (isModifierKeyDown(services::Modifier::shift)) return gGame.engineTakes == kTrue;
    if (gGame.engineTakes == kTrue) {
        showStatusMessage(msg(13), true);
        updateStats(1, stats::_statCubesAccepted, 1);
        if (gRules.beaversAllowed == kTrue) considerBeaver();
    } else {
        showStatusMessage(msg(12), true);
    }
    return gGame.engineTakes == kTrue;
}

// Settles whether the taker turns the cube once more. For a human's double the engine is asked
// here; otherwise gBeaverDecision is used as it stands. A cube already at its maximum is not
// beavered.
void considerBeaver()
{
    if (gGame.twoHumans == kTrue) return;
    if (gPlayers[gGame.sideToMove].kind == players::_human) {
        gBeaverPoints = 9;
        askEngine(engine::_engineDouble, 1, 1, 1, 0, gRules.skillLevel,
                  static_cast<std::int16_t>(requestPersonality()));
        if (gGame.engineDoubles != 0) gBeaverDecision = 1;
    }
    if (gBeaverDecision == 1 && gCube.value < gCube.maximum) beaverCube();
    // Closes the question and clears the engine's yes, which would otherwise remain in
    // engineDoubles, the field that also says the computer wants to double.
    gBeaverDecision = 2;
    gBeaverPoints = 0;
    gGame.engineDoubles = 0;
}

void beaverCube()
{
    // The computer beavers only the human's double; between two humans the taker answered in the window.
    const bool computerBeavers = gGame.sideToMove == 0 && gGame.twoHumans != kTrue;
    // Leaves the take message standing for two seconds before the beaver's own message.
    if (computerBeavers) pauseSeconds(2.0);
    // Only the value changes and the taker keeps the cube: a double from 1 to 2 that is beavered
    // leaves it at 4.
    gCube.value = static_cast<std::int16_t>(gCube.value * 2);
    gTurns[gGame.turnIndex].beaver = kTrue;
    drawCube();
    services::flushWindowBuffer();
    playLandingSound(25);
    if (computerBeavers) showStatusMessage(addressedTo(0, 178), true);
}

bool computerWantsToDouble()
{
    askEngine(engine::_engineDouble, 1, 1, 1, 0, gRules.skillLevel, static_cast<std::int16_t>(requestPersonality()));
    return gGame.engineDoubles != 0;
}

bool computerWillDouble() { return computerWantsToDouble(); }

// The engine is asked only once the rules allow a double. True means the cube has been turned and
// the double put to the human; false means nothing on the board changed.
bool computerDoubles()
{
    if (!mayDouble(1)) return false;
    if (!computerWillDouble()) return false;
    doubleTheCube();
    offerDoubleToHuman();
    return true;
}

void offerDoubleToHuman()
{
    // The window asks the same player the same question.
    const std::string text = gGame.twoHumans == kTrue
                                 ? std::string(gPlayers[1 - gGame.sideToMove].name.view()) + ", " + msg(14)
                                 : addressedTo(0, 14);
    const Flag speech = gSoundSpeech.speech;
    // During Auto Finish this one message uses the speech setting from before it began; the
    // current setting is put back right after.
    if (gAutoFinish == kTrue) gSoundSpeech.speech = speechBeforeAutoFinish();
    showStatusMessage(text, true);
    if (gAutoFinish == kTrue) gSoundSpeech.speech = speech;
    call(hooks().cubeDoubleDialog, text);
}

void humanDropsDouble()
{
    gGame.doubleDropped = kTrue;
    gTurns[gGame.turnIndex].doubleDropped = kTrue;
    gGame.resultKind = game::_resultSingle;
    // The side to move is the one that doubled, so it wins. The end is posted as an event and runs
    // later, where humanDoubles calls the handler directly.
    gGame.winner = gGame.sideToMove;
    postPrivateEvent(_endOfGame);
}

// Levels 1 to 7 give 1 to 64 by doubling, so level 4 is 1 << 3, or 8. Level 0 stays 0, and a level
// outside 0 to 7 gives 1.
int cubeValueFromLevel(int level)
{
    if (level == 0) return 0;
    if (level >= 1 && level <= 7) return 1 << (level - 1);
    return 1;
}

int cubePictureIndex(int value)
{
    switch (value) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    case 64: return 6;
    case 0:
    // Asking for the picture of a cube at 0 or 1 also centres it, so this is not a pure lookup.
    case 1: gCube.owner = game::_cubeCentred; return gMoving.playDirection == 0 ? 8 : 7;
    default: return 1;
    }
}

void drawCube()
{
    if (gRules.cubeUsed != kTrue) return;
    // The index is dropped; the call matters because it centres a cube at 0 or 1 before drawing.
    cubePictureIndex(gCube.value);
    services::drawCube();
}

void eraseCube() { call(hooks().eraseCube); }
