#include "engine/BestMoves.h"

namespace {

constexpr int kOfferSlot = 6;
constexpr int kRanked = 6;
constexpr std::int16_t kBorneOff = 27;

// An empty entry ranks below every play, whatever the play's score: a score of -999 or lower must not
// lose a legal play.
bool ranksAbove(const BestMoveRec& candidate, const BestMoveRec& entry)
{
    if (holdsPlay(candidate) && !holdsPlay(entry)) return true;
    return entry.totalScore < candidate.totalScore;
}

bool repeats(const BestMoveRec& a, const BestMoveRec& b)
{
    return a.steps[1].fromPoint == b.steps[1].fromPoint && a.steps[2].fromPoint == b.steps[2].fromPoint &&
           a.steps[1].toPoint == b.steps[1].toPoint && a.steps[2].toPoint == b.steps[2].toPoint;
}

} // namespace

// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
void insertBestMove(BestMoveTable& table, const BestMoveRec& candidate,
                    const platform::BoundedArray<std::int16_t, 0, 4>& fromPoints,
                    const platform::BoundedArray<std::int16_t, 0, 4>& dice,
                    const platform::BoundedArray<std::uint8_t, 0, 4>& hits, std::int16_t firstDie,
                    std::int16_t secondDie)
{
    BestMoveRec& offer = table.data()[kOfferSlot];
    offer = candidate;
    // A play has at most four steps, the entries 1..4 of every array here: a count outside raises the
    // range alert once, and the steps are cut to the arrays.
    const int used = decltype(offer.steps)::checkIndex(candidate.diceUsed) ? candidate.diceUsed
                                                                            : (candidate.diceUsed > 4 ? 4 : 0);
    BestMoveStepRec* steps = offer.steps.data();
    for (int i = 1; i <= used; ++i) {
        BestMoveStepRec& step = steps[i];
        const std::int16_t die = dice.data()[i];
        std::int16_t from = fromPoints.data()[i] == engine::_barEntry ? std::int16_t(25) : fromPoints.data()[i];
        step.fromPoint = from;
        std::int16_t to = static_cast<std::int16_t>(from - die);
        step.toPoint = to < 1 ? kBorneOff : to;
        step.hit = hits.data()[i];
        if (firstDie == secondDie)
            step.dieIndex = static_cast<std::int16_t>(i - 1);
        else
            step.dieIndex = die == firstDie ? 0 : 1;
    }
    // Two men entering from the bar are listed with the one entering on the lower point first.
    if (offer.diceUsed == 2 && offer.steps[1].fromPoint == 25 && offer.steps[2].fromPoint == 25 &&
        offer.steps[1].toPoint > offer.steps[2].toPoint) {
        BestMoveStepRec first = offer.steps[1];
        offer.steps[1] = offer.steps[2];
        offer.steps[2] = first;
    }

    rankOffer(table);
}

[[gnu::hot]]
void rankOffer(BestMoveTable& table)
{
    BestMoveRec* entries = table.data();
    const BestMoveRec& offer = entries[kOfferSlot];
    // Most plays offered rank below a full table. The entries holding plays stand first, best first
    // (a score that is not a number aside, which this test leaves to the walk below), so an offer no
    // better than the sixth ranks above none of them.
    const BestMoveRec& lastRanked = entries[kRanked - 1];
    if (holdsPlay(lastRanked) && lastRanked.totalScore >= offer.totalScore) return;
    int k = 0;
    while (k < kRanked && !ranksAbove(offer, entries[k])) ++k;
    if (k == kRanked) return;
    if (k > 0 && isSameMove(table, k - 1) == -1) return;
    for (int j = kRanked - 1; j > k; --j) entries[j] = entries[j - 1];
    entries[k] = entries[kOfferSlot];
}

std::int16_t isSameMove(const BestMoveTable& table, int k)
{
    const BestMoveRec& offer = table[kOfferSlot];
    const BestMoveRec& entry = table[k];
    if (offer.totalScore != entry.totalScore || offer.diceUsed != entry.diceUsed) return 0;
    if (offer.diceUsed == 2) {
        // One man moving twice reaches the same point through either intermediate point.
        bool oneManTwice = offer.steps[1].toPoint == offer.steps[2].fromPoint;
        if (oneManTwice && offer.steps[1].fromPoint == entry.steps[1].fromPoint &&
            offer.steps[2].toPoint == entry.steps[2].toPoint && offer.steps[1].hit == 0 &&
            entry.steps[1].hit == 0)
            return -1;
    }
    if (offer.diceUsed == 0) return -1;
    for (int i = 1; i <= offer.diceUsed; ++i) {
        const BestMoveStepRec& a = offer.steps[i];
        const BestMoveStepRec& b = entry.steps[i];
        if (a.fromPoint != b.fromPoint || a.toPoint != b.toPoint || a.hit != b.hit) return 0;
    }
    return -1;
}

void removeDuplicateMoves(BestMoveTable& table, int n)
{
    int count = n;
    for (int j = 0; j <= n - 2; ++j) {
        int i = j + 1;
        while (i < count) {
            if (!repeats(table[i], table[j])) {
                ++i;
                continue;
            }
            for (int m = i; m < count - 1; ++m) table[m] = table[m + 1];
            --count;
            // The vacated entry keeps its content but is marked empty, for the -999 readers and for
            // the no-play test alike.
            table[count].totalScore = engine::_emptyMoveScore;
            table[count].diceUsed = 0;
        }
    }
}
