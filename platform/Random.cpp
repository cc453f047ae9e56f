/*
 * Draws numbers from one shared generator, with a queue of scripted values that the whole-number
 * Range empties first. The float Range does not look at that queue. Both statics are made on first
 * use.
 */
#include "platform/Random.h"

#include <algorithm>
#include <deque>
#include <random>

namespace ww::random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::deque<int>& Scripted() {
    static std::deque<int> values;
    return values;
}

}  // namespace

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Range(int min, int max) {
    // An empty range returns before the queue is touched, so it uses up no scripted value.
    if (max <= min) return min;
    if (!Scripted().empty()) {
        const int value = Scripted().front();
        Scripted().pop_front();
        return std::clamp(value, min, max - 1);
    }
    // Unbiased: rejection on the 64-bit draw.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The largest multiple of `span` that fits. For a span of 10 the top five draws are rejected.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = 0;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Range(float min, float max) {
    if (!(max > min)) return min;
    // The top 53 bits scaled by 2^-53 give a double in [0, 1).
    const double unit = static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740992.0);
    const float value = static_cast<float>(min + (max - min) * unit);
    // Rounding to float can reach `max`, which the range excludes.
    return value < max ? value : min;
}

void Script(std::vector<int> values) {
    Scripted().assign(values.begin(), values.end());
}
void ClearScript() {
    Scripted().clear();
}

}  // namespace ww::random
