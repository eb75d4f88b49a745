/*
 * Holds the program-wide settings and their reset to defaults.
 */
#include "shell/settings.h"

Settings settings;

// Assigned in place, so references to `settings` stay valid.
void ResetSettings() { settings = Settings{}; }
