#pragma once

namespace Word {

// a + (a random whole number in 0 … b − 1) mod (b − a + 1), from a generator seeded afresh from
// the high-resolution clock on every call. RandomInRange(0, 360) gives 0 … 359. For b ≤ 0 or
// b < a it returns a.
int RandomInRange(int a, int b);

} // namespace Word
