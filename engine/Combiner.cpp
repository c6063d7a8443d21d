#include "engine/Combiner.h"

#include "engine/BestMoves.h"
#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"

namespace {

// Added in single precision from left to right in exactly this order.
float totalOfComponents()
{
    float total = blockScore;
    total = total + miscScore;
    total = total - blotScore;
    total = total + barScore;
    total = total + distrScore;
    total = total + pointsScore;
    total = total + menOutOfPlayScore;
    return total;
}

void fillCandidate(float total)
{
    gCandidateMove.diceUsed = gPlayDiceUsed;
    gCandidateMove.totalScore = total;
    gCandidateMove.barScore = barScore;
    gCandidateMove.miscScore = miscScore;
    gCandidateMove.blockScore = blockScore;
    gCandidateMove.blotScore = blotScore;
    gCandidateMove.distrScore = distrScore;
    gCandidateMove.pointsScore = pointsScore;
    gCandidateMove.menOutOfPlayScore = menOutOfPlayScore;
}


} // namespace

// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
void recordMoveScore(std::int16_t skill, std::int16_t personality)
{
    distrScore = distrScore * gDistrWeight;
    blockScore = blockScore * gBlockWeight;
    barScore = barScore * gBarWeight;
    miscScore = miscScore * gMiscWeight;
    blotScore = blotScore * gBlotWeight;
    menOutOfPlayScore = menOutOfPlayScore * gMenOutOfPlayWeight;

    fillCandidate(totalOfComponents());
    gCandidateMove.pipsPlayed = gPlayPips;
    const bool offered = gPlayDiceUsed >= gMaxDiceUsed;
    if (offered) insertBestMove(bestMovesDisplay, gCandidateMove, gMoveFrom, gMoveDice, gMoveHit, gSearchDie1, gSearchDie2);

    // A personality without a row scales nothing.
    if (skill > 3 && personality >= 1 && personality <= 3) {
        blotScore = blotScore * gPersonalityFactors[personality][0];
        barScore = barScore * gPersonalityFactors[personality][1];
    }
    // At skill 5 every step below multiplies a float by 5 or 10, which double precision holds exactly, and
    // divides by the same number again: each component comes back unchanged, so the divisions are skipped.
    if (skill != 5) {
        const double s = skill;
        blotScore = static_cast<float>(static_cast<double>(blotScore) * 5.0 / s);
        barScore = static_cast<float>(static_cast<double>(barScore) * 5.0 / s);
        blockScore = static_cast<float>(static_cast<double>(blockScore) * s / 5.0);
        distrScore = static_cast<float>(static_cast<double>(distrScore) * s / 5.0);
        pointsScore = static_cast<float>(static_cast<double>(pointsScore) * s / 5.0);
        miscScore = static_cast<float>(static_cast<double>(miscScore) * (s + 5.0) / 10.0);
        menOutOfPlayScore = static_cast<float>(static_cast<double>(menOutOfPlayScore) * (s + 5.0) / 10.0);
    }
    if (skill < 3) menOutOfPlayScore = 0.0f;

    fillCandidate(totalOfComponents());
    if (!offered) return;
    // The same play with its scaled scores: its checker moves are those just written for the display.
    BestMoveRec& slot = bestMoves.data()[6];
    slot = bestMovesDisplay.data()[6];
    slot.diceUsed = gCandidateMove.diceUsed;
    slot.totalScore = gCandidateMove.totalScore;
    slot.pipsPlayed = gCandidateMove.pipsPlayed;
    slot.barScore = gCandidateMove.barScore;
    slot.miscScore = gCandidateMove.miscScore;
    slot.blockScore = gCandidateMove.blockScore;
    slot.blotScore = gCandidateMove.blotScore;
    slot.distrScore = gCandidateMove.distrScore;
    slot.pointsScore = gCandidateMove.pointsScore;
    slot.menOutOfPlayScore = gCandidateMove.menOutOfPlayScore;
    rankOffer(bestMoves);
}
