#pragma once
// Seeds of the random tests: the suite's own, fixed, and for a longer campaign as many more as
// OMBREL_RANDOM_SEEDS asks for (scripts/campaign), from OMBREL_RANDOM_FIRST_SEED (1000000) on.
// A failing campaign seed is rerun alone with OMBREL_RANDOM_SEEDS=1 and that first seed.

#include <cstdlib>
#include <vector>

namespace testing_support {

inline unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end ? fallback : value;
}

// The extra seeds of a campaign; none unless asked for.
inline std::vector<unsigned> CampaignSeeds() {
    const unsigned long count = EnvNumber("OMBREL_RANDOM_SEEDS", 0);
    const unsigned long first = EnvNumber("OMBREL_RANDOM_FIRST_SEED", 1000000);
    std::vector<unsigned> seeds;
    for (unsigned long i = 0; i < count && i < 1000000; ++i) seeds.push_back(static_cast<unsigned>(first + i));
    return seeds;
}

// Whether the seed is one of a campaign's rather than the suite's own (a check of what a fixed
// seed exercises holds only for the fixed seeds).
inline bool IsCampaignSeed(unsigned seed) {
    for (unsigned s : CampaignSeeds())
        if (s == seed) return true;
    return false;
}

}  // namespace testing_support
