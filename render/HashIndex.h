#pragma once

// An index from a 64-bit hash to a value, in one flat array: open addressing with linear
// probing, at most half full, and deletion that shifts the followers back (no tombstones).
// The picture caches look up hundreds of entries a frame; a node-based map costs a cache miss
// or two per lookup for its nodes alone, which showed in a real window's frames.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ww::render {

template <class Value>
class HashIndex {
  public:
    // The value stored under `hash`, or null.
    Value* Find(std::uint64_t hash) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(hash);; i = Next(i)) {
            Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.hash == hash) return &slot.value;
        }
    }

    // Stores `value` under `hash`, over what was there.
    void Set(std::uint64_t hash, const Value& value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (std::size_t i = Home(hash);; i = Next(i)) {
            Slot& slot = slots_[i];
            if (!slot.used) {
                slot = Slot{hash, value, true};
                ++count_;
                return;
            }
            if (slot.hash == hash) {
                slot.value = value;
                return;
            }
        }
    }

    void Erase(std::uint64_t hash) {
        if (slots_.empty()) return;
        std::size_t hole = Home(hash);
        for (;; hole = Next(hole)) {
            if (!slots_[hole].used) return;
            if (slots_[hole].hash == hash) break;
        }
        // Each follower moves back into the hole unless its home lies after the hole, on the
        // way from the hole to where it is now.
        for (std::size_t i = Next(hole); slots_[i].used; i = Next(i)) {
            const std::size_t home = Home(slots_[i].hash);
            const bool stays = hole < i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (stays) continue;
            slots_[hole] = slots_[i];
            hole = i;
        }
        slots_[hole].used = false;
        --count_;
    }

    void Clear() {
        slots_.clear();
        count_ = 0;
    }
    std::size_t Size() const { return count_; }

  private:
    struct Slot {
        std::uint64_t hash = 0;
        Value value{};
        bool used = false;
    };

    std::size_t Home(std::uint64_t hash) const {
        // The hashes are well mixed already; the top bits spread a little better.
        return static_cast<std::size_t>(hash ^ (hash >> 32)) & (slots_.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.used) Set(slot.hash, slot.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace ww::render
