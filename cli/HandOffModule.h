#pragma once

// What dtuctl and its whole program's module agree on (HandOff.h): changed
// whenever an entry changes, so that a stale module is not used.
constexpr int DtuctlFullModuleVersion = 1;
