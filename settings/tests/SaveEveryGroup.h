#pragma once

// Writes the groups the program saves from its settings over a run, each
// from the values the loads left in memory.
void SaveEveryGroup();
