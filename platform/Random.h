#pragma once

#include <cstdint>
#include <vector>

namespace ww::random {

// One uniform source for the whole game, seeded at launch (--seed N for a fixed run).
void Seed(std::uint64_t seed);
// A whole number in [min, max); min when max <= min.
int Range(int min, int max);
// A float in [min, max).
float Range(float min, float max);

// Tests can script the next whole numbers: each scripted value is returned (clamped into the
// asked range) before the generator is used again.
void Script(std::vector<int> values);
void ClearScript();

}  // namespace ww::random
