#pragma once
// The PC keyboard's scan codes of the extended keys: ReadKey gives 0 and then
// one of these.

inline constexpr int kF1Key = 59;
inline constexpr int kF2Key = 60;
inline constexpr int kF10Key = 68;
inline constexpr int kHomeKey = 71;
inline constexpr int kUpKey = 72;
inline constexpr int kPageUpKey = 73;
inline constexpr int kLeftKey = 75;
inline constexpr int kRightKey = 77;
inline constexpr int kEndKey = 79;
inline constexpr int kDownKey = 80;
inline constexpr int kPageDownKey = 81;
inline constexpr int kInsertKey = 82;
inline constexpr int kDeleteKey = 83;
inline constexpr int kF11Key = 133;
inline constexpr int kF12Key = 134;

// No PC key has these scan codes: the mouse wheel, as the terminal reports
// it, arrives as two extended keys of its own.
inline constexpr int kWheelUpKey = 240;
inline constexpr int kWheelDownKey = 241;

// Control characters that the console acts on itself. No extended key has
// the scan code of Ctrl+C.
inline constexpr int kCtrlCKey = 3;
inline constexpr int kCtrlZKey = 26;
