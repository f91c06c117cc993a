#pragma once

#include <string>

// The studio's own pages the gifts and social buttons send the player to, from the
// build's settings, opened through the hub's link rule (web addresses only). An
// empty address opens nothing; the reward never depends on the page opening.
enum class StudioPage { Facebook, YouTube, Instagram, Twitter };

void openStudioPage(StudioPage page);
