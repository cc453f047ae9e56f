// The picture caches' index: whatever is stored, found or erased, it must answer as a plain map
// does. Hashes that share a home slot, runs that wrap round the end of the array, and erasures
// inside runs are where open addressing goes wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "render/HashIndex.h"

namespace ww::render {
namespace {

void ExpectSame(HashIndex<int>& index, const std::unordered_map<std::uint64_t, int>& map,
                const std::vector<std::uint64_t>& keys) {
    EXPECT_EQ(index.Size(), map.size());
    for (const std::uint64_t key : keys) {
        const auto it = map.find(key);
        int* found = index.Find(key);
        if (it == map.end()) {
            EXPECT_EQ(found, nullptr) << key;
        } else {
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(*found, it->second) << key;
        }
    }
}

TEST(HashIndex, AnswersAsAMapThroughStoresOverwritesAndErasures) {
    // Keys packed onto few home slots of the first 64-slot array (the home is the low bits of
    // hash ^ hash >> 32), near its end so that runs wrap; and keys spread at random.
    std::vector<std::uint64_t> crowded;
    for (std::uint64_t k = 0; k < 40; ++k) crowded.push_back((k << 40) | (k % 4 + 60));
    std::mt19937_64 random(20261225);
    std::vector<std::uint64_t> spread;
    for (int k = 0; k < 400; ++k) spread.push_back(random());
    spread.push_back(0);  // a hash of zero is a hash like any other

    for (const auto* keys : {&crowded, &spread}) {
        HashIndex<int> index;
        std::unordered_map<std::uint64_t, int> map;
        std::uniform_int_distribution<std::size_t> pick(0, keys->size() - 1);
        for (int step = 0; step < 5000; ++step) {
            const std::uint64_t key = (*keys)[pick(random)];
            if (random() % 3 == 0) {
                index.Erase(key);
                map.erase(key);
            } else {
                index.Set(key, step);
                map[key] = step;
            }
            if (step % 97 == 0) ExpectSame(index, map, *keys);
        }
        ExpectSame(index, map, *keys);
        for (const std::uint64_t key : *keys) index.Erase(key);
        EXPECT_EQ(index.Size(), 0u);
        index.Clear();
        EXPECT_EQ(index.Find((*keys)[0]), nullptr);
    }
}

}  // namespace
}  // namespace ww::render
