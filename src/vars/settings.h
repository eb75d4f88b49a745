#pragma once
// The settings: global values that live for the whole run, never saved.

#include <array>
#include <cstdint>
#include <string>

// Entries of the colour table.
enum ColorRole { kBannerColor = 0, kPromptColor = 1, kTextColor = 2, kErrorColor = 3, kMessageColor = 4 };

struct Settings {
  std::array<int, 5> colorTable = {2, 9, 7, 5, 6};
  std::int16_t decimals = 4;
  std::int16_t delayMs = 0;
  bool exprColors = true;
  bool extendedSyntax = false;
  bool explainSteps = false;
  bool resultOnly = false;
  bool writeToFile = false;
  std::string outputFileName = "OUTPUT.TXT";
  bool outputXml = false;
  bool quiet = false;
};

extern Settings settings;

// The start values (tests call this between runs).
void ResetSettings();

inline int ColorOf(ColorRole role) { return settings.colorTable[role]; }

// The decimals that numbers show with: the whole setting, which the display
// caps at the most it shows.
inline int ShownDecimals() { return settings.decimals; }

// Sets `quiet` for the scope's lifetime and gives the value before it back
// at the end, however the scope is left.
class QuietScope {
 public:
  explicit QuietScope(bool quiet) : saved_(settings.quiet) { settings.quiet = quiet; }
  ~QuietScope() { settings.quiet = saved_; }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  bool saved_;
};
