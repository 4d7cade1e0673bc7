// Money amounts in the short suffix form of the HUD ("1.5K", "2.15B").
#pragma once

#include <string>

namespace game {

// Letter suffixes; value k stands for the factor 10^(3k). `p` (factor 1) shows no letter.
enum class suffixes { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

// Below 1000 (and for every negative amount) the plain integer; otherwise the amount divided by
// the largest power of 1000 it reaches (up to Q), rounded to two decimals with ties to even and
// written without trailing zeros, then the suffix letter. 999999 shows as "1000K" on purpose.
std::string NumberFormat(long money);

}  // namespace game
