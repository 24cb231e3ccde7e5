/*
 * Main answers false at once, so it leaves no window open.
 */
#include "core/startup.h"

bool Main()
{
    return false;
}
