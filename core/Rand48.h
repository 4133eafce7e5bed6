#pragma once
// The game's random source: the 48-bit linear congruential generator of the C library's
// drand48 family, reproduced bit for bit so that a seed gives the same levels, shakes and
// route replays as it did when the game drew from the process-wide srand48 state.
//
//   Rand48& r = gameRandom();
//   r.seed(7);                  // as srand48(7)
//   double d = r.nextDouble();  // as drand48(): [0, 1)
//   long n = r.nextLong();      // as lrand48(): [0, 2^31)

#include <cstdint>

class Rand48 {
  public:
    /// Seeded as srand48(seed) would.
    explicit Rand48(long seed = 0) { this->seed(seed); }

    /// The state becomes (the low 32 bits of `seed`) × 2^16 + 0x330E, as srand48 sets it.
    void seed(long seed);
    /// Steps the state and returns it over 2^48.
    [[nodiscard]] double nextDouble();
    /// Steps the state and returns its top 31 bits.
    [[nodiscard]] long nextLong();

  private:
    void step();
    std::uint64_t state_ = 0;
};

/// The stream the level layer and the screen shake draw from; every new level layer seeds it
/// (see GameFunc::setRandomSeed).
[[nodiscard]] Rand48& gameRandom();
