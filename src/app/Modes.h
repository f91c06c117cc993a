#pragma once

#include "app/AppOptions.h"

// Runs the mode the command line chose; returns the process exit status.
int runMode(const AppOptions& options);
