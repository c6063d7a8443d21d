// Candidate evaluation: turns the position after one legal play into the seven score components, runs the
// scoring terms of the play's phase in their fixed order and hands the play to the combiner.
#pragma once

#include <cstdint>

// The seven score components of the candidate being scored, zeroed for every candidate.
extern float blotScore;          // penalty for the mover's blots (subtracted in the total)
extern float blockScore;         // the mover's blocks and primes
extern float distrScore;         // distribution of the mover's men
extern float pointsScore;        // value of the points the mover holds
extern float barScore;           // men sent to the bar
extern float menOutOfPlayScore;  // penalty for men out of play
extern float miscScore;          // sum of most other terms

// Scores the play standing on gAnalysisBoard and records it in the best-move tables.
void evaluateCandidatePlay(std::int16_t player, std::int16_t skill, std::int16_t personality,
                           std::int16_t cubeValue);
