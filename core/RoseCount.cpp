/*
 * Defines the shared rose counters, both zero at program start.
 */
#include "core/RoseCount.h"

int RoseCount::rosenum = 0;
int RoseCount::getrose = 0;
