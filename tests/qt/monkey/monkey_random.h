// The monkey's source of chance: one seeded generator, so that a seed replays the same storm.
#pragma once

#include <cstdint>
#include <random>

class MonkeyRandom {
  public:
    explicit MonkeyRandom(std::uint64_t seed) : engine_(seed) {}

    // A whole number in [0, n); the modulo keeps the sequence the same under any standard
    // library, where the std distributions may differ.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(engine_() % n); }

    // True in `percent` out of a hundred draws.
    bool chance(std::uint32_t percent) { return below(100) < percent; }

    template <typename Container>
    const auto& pickFrom(const Container& items) {
        return items[below(static_cast<std::uint32_t>(std::size(items)))];
    }

  private:
    std::mt19937_64 engine_;
};
