#pragma once

#include <string>

// Diagnostics go to standard error through spdlog; nothing in the game depends on
// what is logged.
void setUpLogging(const std::string& level);
