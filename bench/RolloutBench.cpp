// Rollout pace: games per second of a rollout played by the turn machine through the event queue, with
// the progress window refreshed after each game, as the user runs it (games not shown on the board).
// With --event-loop the same games also run with every step delivered by the application's own loop, as
// the program delivers them: the loop's wake-ups and the progress window's repaints count too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "flow/FlowHooks.h"
#include "flow/FlowInstall.h"
#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Pause.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/FlowConnection.h"
#include "shell/PrivateCommands.h"
#include "shell/ToolsConnection.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutSetup.h"
#include "tools/ToolsDialogs.h"

namespace {

void setUpPosition()
{
    setDefaultOptions();
    gPlayers[0].name = "You";
    gPlayers[1].name = "Computer";
    gPlayers[0].kind = 0;
    gPlayers[1].kind = 1;
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    gPlayType = play::_singleGame;
    // The opening position: the longest games a rollout plays.
    setupStartPosition();
    gGame = GameStateRec{};
    gGame.sideToMove = 0;
    gGame.turnIndex = 1;
    gGame.moveIndex = 1;
    gTurns[1] = TurnRec{};
    gTurns[1].firstMove = 1;
    gTurns[1].side = 0;
}

enum class Delivery { queueDrained, applicationLoop };

void rolloutGames(int games, Delivery delivery)
{
    setUpPosition();
    gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
    openRolloutSetupDialog();
    platform::setControlText(rollout::_rolloutSetupWindow, rollout::_setupGamesField, std::to_string(games));
    platform::setControlText(rollout::_rolloutSetupWindow, rollout::_setupMinGamesField, "0");
    platform::setControlValue(rollout::_rolloutSetupWindow, rollout::_setupTypeGroup, rollout::_rolloutWhoIsAhead);
    handleToolsDialogEvent(rollout::_rolloutSetupWindow, 1, rollout::_setupOk);
    if (delivery == Delivery::applicationLoop) {
        // The last game's tally ends the loop once that step returns, with the rollout finished.
        if (isSet(gRolloutRunning) && gRollout.gamesPlayed < games) platform::runApplicationEventLoop();
    } else {
        platform::PrivateEvent event;
        while (platform::privateEvents().take(event)) handlePrivateCommand(event.kind);
    }
    handleToolsDialogEvent(rollout::_rolloutProgressWindow, 1, 2);
}

// FNV-1a over the seeded tallies: games won, points, gammons, backgammons and rolls per side. Kept to
// 48 bits so the counter, a double, shows it exactly; a speed change must leave it as it was.
std::uint64_t talliesHash()
{
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::int64_t v) {
        for (int b = 0; b < 8; ++b) {
            h ^= static_cast<std::uint64_t>(v >> (8 * b)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (int side : {0, 1}) {
        mix(gRollout.gamesWon[side]);
        mix(gRollout.points[side]);
        mix(gRollout.gammons[side]);
        mix(gRollout.backgammons[side]);
        mix(static_cast<std::int64_t>(gRolloutRollsMade[side]));
    }
    return h & 0xFFFFFFFFFFFFull;
}

void playRollouts(benchmark::State& state, Delivery delivery)
{
    const int games = static_cast<int>(state.range(0));
    std::int64_t played = 0;
    std::uint64_t hash = 0;
    bool repeatable = true;
    for (auto _ : state) {
        // Every iteration plays the same seeded games, so the tallies and their hash repeat.
        platform::seedRandom(17);
        fillDicePool();
        rolloutGames(games, delivery);
        played += gRollout.gamesPlayed;
        const std::uint64_t h = talliesHash();
        if (hash != 0 && h != hash) repeatable = false;
        hash = h;
    }
    state.SetItemsProcessed(played);
    state.counters["games_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["tally_hash"] = static_cast<double>(hash);
    state.counters["repeatable"] = repeatable ? 1.0 : 0.0;
    // The console shows counters rounded: the label carries the hash digit for digit.
    char label[40];
    std::snprintf(label, sizeof label, "tally hash %012llx", static_cast<unsigned long long>(hash));
    state.SetLabel(label);
}

void BM_RolloutGames(benchmark::State& state) { playRollouts(state, Delivery::queueDrained); }
BENCHMARK(BM_RolloutGames)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RolloutGamesThroughTheEventLoop(benchmark::State& state)
{
    static bool loopInstalled = false;
    if (!loopInstalled) {
        loopInstalled = true;
        installApplicationEventHandlers();
        // As the board window's services give it to the turn machine in the program.
        flow::hooks().pollEvents = [] { platform::pollEvents(); };
        auto tally = flow::hooks().tallyRolloutGame;
        flow::hooks().tallyRolloutGame = [tally] {
            if (tally) tally();
            if (gRollout.gamesPlayed + 1 >= gRolloutSetup.games) platform::quitApplicationEventLoop();
        };
    }
    playRollouts(state, Delivery::applicationLoop);
}

// Taken out of the arguments before the library reads them: the loop's figure is asked for by name.
// Returns the text after the prefix, or nullptr when the switch is not given.
const char* takeSwitch(int& argc, char** argv, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, length) != 0) continue;
        const char* value = argv[i] + length;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        argc -= 1;
        argv[argc] = nullptr;
        return value;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const bool eventLoop = takeSwitch(argc, argv, "--event-loop") != nullptr;
    // Under valgrind a step takes some fifty times as long, and the loop's time slices would hold that
    // many times fewer steps: --slice-step-micros=N counts each look at the slice's clock as N µs, so
    // that an instruction count sees the slices a run on the machine itself sees.
    if (const char* micros = takeSwitch(argc, argv, "--slice-step-micros=")) {
        static std::int64_t sliceClock = 0;
        const std::int64_t step = std::atoll(micros);
        platform::setPrivateEventSliceClockForTesting([step] { return sliceClock += step; });
    }
    // Rollouts write the preferences and two saved games: keep them out of the user's folders.
    const platform::TemporaryFolder home;
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ApplicationObject app(argc, argv);
    initConstantTables();
    setProgramConstants();
    loadMessagesAndDefaultNames();
    installFlowServices();
    connectShellAndFlow();
    connectShellAndTools();
    platform::createWindow(platform::windownum::board, platform::WindowClass::document, "Board", platform::Extent(600, 400));
    platform::showWindow(platform::windownum::board);
    platform::selectWindow(platform::windownum::board);
    if (eventLoop)
        benchmark::RegisterBenchmark("BM_RolloutGamesThroughTheEventLoop", BM_RolloutGamesThroughTheEventLoop)
            ->Arg(200)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
