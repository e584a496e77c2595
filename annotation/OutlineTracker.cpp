/*
 * Storage for the one program-wide selection list, which starts out empty.
 */
#include "annotation/OutlineTracker.h"

COutlines g_SelectionOutlines;
