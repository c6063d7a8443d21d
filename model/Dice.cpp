#include "model/Dice.h"

#include <utility>

#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "model/Services.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

platform::BoundedArray<std::int16_t, 0, 31> gDicePool;
RollSource gLastRollSource = RollSource::none;
platform::BoundedArray<std::int16_t, 0, 1> gManualDice;
platform::BoundedArray<double, 0, 1> gRolloutRollsMade;

namespace {

// Board buttons and private command events of the roll.
constexpr int _rollButton = 3;
constexpr int _undoRollButton = 6;
constexpr int _passCubeButton = 8;
constexpr int _buttonHelpButton = 9;
constexpr int _startComputerTurn = 100;
constexpr int _rollForHuman = 102;

// A roll whose opening dice keep coming out equal from a source that does not change (a manual window
// that cannot open) goes on with the random pool after this many draws.
constexpr int _maxOpeningRedraws = 100;

bool isDie(int value) { return value >= 1 && value <= 6; }

bool replaysFromTable()
{
    return gOptions.diceFromFile == kTrue || gGame.replaySameDice == kTrue;
}

RollSource takeDice(int& die1, int& die2, bool opening, bool poolOnly)
{
    const TurnRec& turn = gTurns[gGame.turnIndex];
    RollSource source;
    // An opening roll recorded with equal dice could never be accepted: such a record counts as empty.
    bool recordUsable = turn.dice[0] != 0 && !(opening && turn.dice[0] == turn.dice[1]);
    if (poolOnly) {
        source = RollSource::pool;
        die1 = drawRandomDie();
        die2 = drawRandomDie();
    } else if (recordUsable) {
        source = RollSource::turnRecord;
        die1 = turn.dice[0];
        die2 = turn.dice[1];
    } else if (gOptions.manualDice == kTrue) {
        source = RollSource::manual;
        services::inputDiceRolls();
        die1 = gManualDice[0];
        die2 = gManualDice[1];
    } else if (replaysFromTable()) {
        source = RollSource::table;
        if (gDiceTableIndex <= dicetable::_tableRolls) ++gDiceTableIndex;
        die1 = dieFromFile(1);
        die2 = dieFromFile(2);
    } else {
        source = RollSource::pool;
        die1 = drawRandomDie();
        die2 = drawRandomDie();
    }
    // A die outside 1..6 never reaches the board: it is drawn again from the pool.
    if (!isDie(die1) || !isDie(die2)) {
        platform::devLog("a die outside 1..6 was replaced from the random pool");
        if (!isDie(die1)) die1 = drawRandomDie();
        if (!isDie(die2)) die2 = drawRandomDie();
    }
    return source;
}

void showAutomaticDouble(int die1, int die2)
{
    services::placeDice();
    gCube.value = static_cast<std::int16_t>(gCube.value * 2);
    gDice[0].value = static_cast<std::int16_t>(die1);
    gDice[1].value = static_cast<std::int16_t>(die2);
    services::showDiceSlots(true);
    services::shakeDice();
    services::redrawDice();
    services::drawCube();
    // The shake left its last random faces on the screen; the equal dice must be seen for the pause.
    services::flushWindowBuffer();
    showStatusMessage(gMessages[96].view(), true);
    services::showDiceSlots(false);
    pauseSeconds(2.0);
    services::eraseDice();
}

} // namespace

int randomDie(int n)
{
    // 1 + the whole part of (r / 2^31) x n, with r in 0..2^31-1.
    std::uint32_t r = platform::randomNext() >> 1;
    return 1 + static_cast<int>((static_cast<double>(r) / 2147483648.0) * n);
}

void fillDicePool()
{
    for (int k = 0; k <= 30; ++k) gDicePool[k] = static_cast<std::int16_t>(randomDie(6));
}

namespace {
void keepTrayAsTheGameBegan(int side)
{
    for (int place = 0; place <= 1; ++place) gGame.traysAfterOpening[side][place] = gDiceSlots[side][place].value;
}
} // namespace

void showOpeningDiceInTrays(int side0Die, int side1Die)
{
    gDiceSlots[0][0].value = static_cast<std::int16_t>(side0Die);
    gDiceSlots[1][0].value = static_cast<std::int16_t>(side1Die);
    for (int side = 0; side <= 1; ++side) keepTrayAsTheGameBegan(side);
}

void keepTraysOfGameWithoutOpening(int sideOnRoll)
{
    gGame.traysAfterOpening = {};
    keepTrayAsTheGameBegan(1 - sideOnRoll);
}

void initDiceAtStartup()
{
    fillDicePool();
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) gDiceSlots[side][place].value = static_cast<std::int16_t>(randomDie(6));
    services::showDiceSlots(false);
    loadDiceRollsFile();
}

std::int16_t drawRandomDie()
{
    int k = randomDie(30);
    std::int16_t die = gDicePool[k];
    gDicePool[k] = static_cast<std::int16_t>(randomDie(6));
    return die;
}

int automaticDoublesLimit(int level)
{
    if (level == 0) return 0;
    if (level >= 1 && level <= 7) return 1 << (level - 1);
    return 1;
}

void rollIntoTurnRecord()
{
    TurnRec& turn = gTurns[gGame.turnIndex];
    std::int16_t die1 = drawRandomDie();
    std::int16_t die2 = drawRandomDie();
    turn.dice[0] = die1;
    turn.dice[1] = die2;
    turn.dice[2] = die1 == die2 ? die1 : 0;
    turn.dice[3] = die1 == die2 ? die1 : 0;
}

void rollDiceForTurn()
{
    services::setButton(_buttonHelpButton, false);
    bool opening = gGame.openingRollPending == kTrue;
    for (int i = 0; i <= 3; ++i) {
        gDice[i].value = 0;
        gDice[i].used = kFalse;
        gDice[i].side = gGame.sideToMove;
    }
    if (opening) {
        gDice[0].side = 0;
        gDice[1].side = 1;
    }
    gDoublesRolled = kFalse;

    int die1 = 0;
    int die2 = 0;
    RollSource source = RollSource::none;
    for (int draws = 0;; ++draws) {
        source = takeDice(die1, die2, opening, draws >= _maxOpeningRedraws);
        if (!opening || die1 != die2) break;
        // Equal opening dice: an automatic double while the cube is below its limit, else draw again. The
        // Crawford game is played without the cube, so its equal dice are drawn again.
        const bool crawfordGame = gPlayType == play::_matchPlay && isCrawfordGame();
        if (gRules.cubeUsed == kTrue && !crawfordGame && gCube.value < automaticDoublesLimit(gRules.autoDoublesMax)) {
            gLastRollSource = source;
            showAutomaticDouble(die1, die2);
            return;
        }
    }
    gLastRollSource = source;

    TurnRec& turn = gTurns[gGame.turnIndex];
    // Undo roll and take-back bring a turn's dice back from its record: counted once, when first rolled.
    const bool countRoll = turn.rollCounted != kTrue;
    // The user's own counts (games started, rolls by pair of dice) leave out a rollout's computer games.
    const bool usersGame = !isSet(gRolloutRunning);
    if (opening) {
        if (countRoll && usersGame) gGamesStarted = saturatedSum(gGamesStarted, 1);
        if (source != RollSource::turnRecord) std::swap(die1, die2);
        if (gGame.swapOpeningDiceOnce == kTrue) {
            std::swap(die1, die2);
            gGame.swapOpeningDiceOnce = kFalse;
        }
        gGame.sideToMove = die1 > die2 ? 0 : 1;
        turn.side = gGame.sideToMove;
    }
    const int side = gGame.sideToMove;
    const bool doubles = die1 == die2;
    gDoublesRolled = doubles ? kTrue : kFalse;

    gDice[0].value = static_cast<std::int16_t>(die1);
    gDice[1].value = static_cast<std::int16_t>(die2);
    int pips = die1 + die2;
    if (doubles) {
        gDice[2].value = static_cast<std::int16_t>(die1);
        gDice[3].value = static_cast<std::int16_t>(die1);
        pips = 4 * die1;
    }
    for (int i = 0; i <= 3; ++i) turn.dice[i] = gDice[i].value;
    turn.undoKind = 3;

    services::placeDice();
    turn.diceMovesAllowed = doubles ? 4 : 2;

    if (!opening) {
        gDiceSlots[side][0].value = static_cast<std::int16_t>(die1);
        gDiceSlots[side][1].value = static_cast<std::int16_t>(die2);
    } else {
        showOpeningDiceInTrays(die1, die2);
    }

    if (countRoll) {
        if (usersGame) countDiceRoll(side, die1, die2);
        updateStats(side, stats::_statDiceTotals, pips);
        if (opening) updateStats(side, stats::_statFirstRollsWon, 1);
        if (doubles) updateStats(side, stats::_statDiceDoubles, 1);
        gRolloutRollsMade[side] += 1.0;
        turn.rollCounted = kTrue;
    }

    services::setButton(_rollButton, false);
    services::setButton(_undoRollButton, false);
    services::setButton(_passCubeButton, false);
    services::flushWindowBuffer();
    if (gAutoPlay != kTrue) services::discardQueuedInput();

    if (opening) {
        if (gPlayers[side].kind != 0) {
            postPrivateEvent(_startComputerTurn);
        } else {
            services::turnBoardForSideToMove();
            postPrivateEvent(_rollForHuman);
        }
    }
}

void resetDiceRecords()
{
    gDicePool.fill(0);
    gLastRollSource = RollSource::none;
    gManualDice.fill(0);
    gRolloutRollsMade.fill(0.0);
}
