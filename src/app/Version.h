/*
 * Holds the program's version string as one constant for all includers.
 */
#pragma once

inline constexpr const char* kRailwrightVersion = "0.1.0";
