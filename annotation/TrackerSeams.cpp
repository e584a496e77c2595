/*
 * Defines the tracker hooks, null until set, and the selection's outline list.
 */
#include "annotation/TrackerSeams.h"

COutlines g_SelectionOutlines;
TrackOutlinesFn g_trackOutlines = nullptr;
DrawOutlineHandlesFn g_drawOutlineHandles = nullptr;
