// Seeded mutations of the files the readers are given: the same seed gives the same inputs on every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
public:
    // `seeds` are whole files; splices take their pieces from them.
    Mutator(std::uint64_t seed, std::vector<std::string> seeds, std::size_t hugeBytes);

    // The next input: a seed with one to four mutations, now and then one of the rare large ones.
    std::string next();
    // What the last input was made of, for a failure report.
    const std::string& recipe() const { return recipe_; }

private:
    std::size_t pick(std::size_t n);   // 0..n-1; 0 when n is 0
    void mutateOnce(std::string& text);
    void flipBits(std::string& text);
    void putSpecialByte(std::string& text);
    void deleteRange(std::string& text);
    void repeatRange(std::string& text);
    void spliceRange(std::string& text);
    void truncate(std::string& text);
    void replaceNumber(std::string& text);
    void insertToken(std::string& text);
    void mixLineEnds(std::string& text);
    void longLine(std::string& text);
    void repeatLine(std::string& text);
    void huge(std::string& text);

    std::mt19937_64 rng_;
    std::vector<std::string> seeds_;
    std::size_t hugeBytes_;
    std::string recipe_;
};

} // namespace fuzz
