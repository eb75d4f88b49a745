/*
 * Defines the one shared settings object and its reset.
 */
#include "vars/settings.h"

Settings settings;

// Assigns in place, so references stay valid.
void ResetSettings() { settings = Settings{}; }
