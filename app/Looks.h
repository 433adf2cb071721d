#pragma once

// The look of the whole program. Index 5 is in force at start.
constexpr int kStartupLook = 5;

// Makes look number index (0 to 6) the one that every window of the program is drawn in;
// any other index changes nothing.
void MakeLookDefault(int index);
