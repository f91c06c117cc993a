#pragma once

// Every heap allocation the benchmark process makes through operator new and through
// Bullet's allocator, counted, so a benchmark can report what its hot loop allocates.
long long allocationCount();
