#pragma once
// The keys as ReadKey gives them: a typed character is its code page byte, a
// control key its control code, and an extended key 0 followed by its PC
// keyboard scan code.

// Control codes.
inline constexpr int kCtrlA = 1;
inline constexpr int kCtrlC = 3;
inline constexpr int kCtrlD = 4;
inline constexpr int kCtrlE = 5;
inline constexpr int kCtrlG = 7;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kCtrlK = 11;
inline constexpr int kCtrlL = 12;
inline constexpr int kEnter = 13;
inline constexpr int kCtrlR = 18;
inline constexpr int kCtrlU = 21;
inline constexpr int kCtrlW = 23;
inline constexpr int kCtrlY = 25;
inline constexpr int kCtrlZ = 26;
inline constexpr int kEsc = 27;
// DEL, which most terminals send for Backspace.
inline constexpr int kDel = 127;

// Scan codes of the extended keys.
inline constexpr int kAltFKey = 33;
inline constexpr int kAltBKey = 48;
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
inline constexpr int kCtrlLeftKey = 115;
inline constexpr int kCtrlRightKey = 116;
inline constexpr int kF11Key = 133;
inline constexpr int kF12Key = 134;
// The terminal's paste mode: the keys between these two were pasted, not
// typed. The PC keyboard has no such keys; the codes are free there.
inline constexpr int kPasteStartKey = 200;
inline constexpr int kPasteEndKey = 201;

// A typed character that the code page lacks (×, −, an emoji) arrives as
// this plus its Unicode code point, so that the editor can read it as the
// operator it stands for, or name it when it refuses it.
inline constexpr int kUnicodeKeyBase = 0x1000000;

inline constexpr bool IsUnicodeKey(int key) { return key >= kUnicodeKeyBase; }

// No PC key has these scan codes: the mouse wheel, as the terminal reports
// it, arrives as two extended keys of its own.
inline constexpr int kWheelUpKey = 240;
inline constexpr int kWheelDownKey = 241;
