#pragma once
// The mouse pointer during long operations: the hourglass while the work
// runs, the normal arrow again when it ends or fails.
void mSetPointerHourglass();
void mSetPointerNormal();
bool mblnPointerIsHourglass();

// Sets the hourglass for the life of the object, and the normal arrow after.
class HourglassScope
{
public:
    HourglassScope() { mSetPointerHourglass(); }
    ~HourglassScope() { mSetPointerNormal(); }
    HourglassScope(const HourglassScope &) = delete;
    HourglassScope &operator=(const HourglassScope &) = delete;
};
