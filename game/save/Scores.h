#pragma once
#include <algorithm>
#include <cstdint>

// The range of the scores and of the medal total. A whole game earns far
// less than a hundred million points and a few hundred medals; kMaxScore lies
// far above that and far below the largest int, so that a value read from a
// damaged save is kept within 0..kMaxScore and every addition stops there
// instead of overflowing.
inline constexpr int kMaxScore = 999999999;

// The value within 0..kMaxScore.
constexpr int ClampScore(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, kMaxScore)); }
// score + points within 0..kMaxScore, for any two ints.
constexpr int AddToScore(int score, int points) { return ClampScore(int64_t{score} + points); }
