/*
 * Draws one bounded random number per call from a Mersenne Twister seeded afresh from the clock.
 */
#include "randominrange.h"

#include <chrono>
#include <random>

namespace Word {

int RandomInRange(int a, int b)
{
    if (b <= 0 || b < a)
        return a;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937 generator(static_cast<std::mt19937::result_type>(ticks));
    std::uniform_int_distribution<int> draw(0, b - 1);
    // Example: RandomInRange(5, 10) draws 0…9, takes it mod 6 and adds 5, giving 5…10.
    return a + draw(generator) % (b - a + 1);
}

} // namespace Word
