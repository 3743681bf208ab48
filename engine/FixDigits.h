#pragma once
// The Fix setting: the most decimals the X, Y and memory fields show. Its bounds are those of
// the window's spin box; the engine starts with the default until the saved value is applied.
namespace pivella {

inline constexpr int MinFixDigits = 0;
inline constexpr int MaxFixDigits = 10;
inline constexpr int DefaultFixDigits = 4;

} // namespace pivella
