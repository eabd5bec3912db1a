#pragma once
// Trend recorder: a ring of 15000 records (a time and 12 channel values, the channels held as 4-byte floats)
// and the thinned extraction of 3750 points for each of 8 curves that the plot window shows.
// X and Y are arrays of 30000 floats, 3750 rows by 8 curves stored curve after curve.

#define CORVRECORD_API __attribute__((visibility("default")))

extern "C" {

// Stores one record: Time and the channel values V1 .. V12.
CORVRECORD_API void RECENT(double* Time, double* V1, double* V2, double* V3, double* V4, double* V5, double* V6,
                           double* V7, double* V8, double* V9, double* V10, double* V11, double* V12) noexcept;
// Curves from channels 1, 2, 5, 3, 4, 6, 7, 8; x in minutes back from TNow.
CORVRECORD_API void XYDATA(double* TNow, double* Dt, float* X, float* Y) noexcept;
// Curves from channels 1, 2, 3, 4, 10, 11, 12, 7; x in minutes back from TNow.
CORVRECORD_API void XYFURN(double* TNow, double* Dt, float* X, float* Y) noexcept;
// Curves as XYDATA; x in the raw time unit back from TNow.
CORVRECORD_API void XYDIST(double* TNow, double* Dt, float* X, float* Y) noexcept;
// Curves as XYDATA; x is each record's stored time minus T0.
CORVRECORD_API void XYDAP(double* T0, double* TNow, double* Dt, float* X, float* Y) noexcept;
}
