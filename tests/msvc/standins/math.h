// Test-only stand-in: the C runtime's <math.h>, completed with the long
// double functions (long double is double in this ABI) and the few float
// ones the C++ library's <cmath> expects and Wine's header leaves out.
#pragma once
#include_next <math.h>

#ifdef __cplusplus
extern "C" {
#endif
// Both need C linkage to match the names in the C runtime, and erfc has to be declared before
// erfcl below, which calls it.
_ACRTIMP double __cdecl erfc(double);
_ACRTIMP float __cdecl erfcf(float);
#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
extern "C++" {
#endif
// The cast to double loses nothing, since both types have one format in this ABI. It also fixes
// which function is called: with a long double argument, an overload such as the one <cmath> adds
// could be chosen, and that one may call straight back into the wrapper. Keep the cast on every
// argument when adding a function.
inline long double acosl(long double x) { return acos((double)x); }
inline long double acoshl(long double x) { return acosh((double)x); }
inline long double asinl(long double x) { return asin((double)x); }
inline long double asinhl(long double x) { return asinh((double)x); }
inline long double atanl(long double x) { return atan((double)x); }
inline long double atanhl(long double x) { return atanh((double)x); }
inline long double cbrtl(long double x) { return cbrt((double)x); }
inline long double ceill(long double x) { return ceil((double)x); }
inline long double cosl(long double x) { return cos((double)x); }
inline long double coshl(long double x) { return cosh((double)x); }
inline long double erfl(long double x) { return erf((double)x); }
inline long double erfcl(long double x) { return erfc((double)x); }
inline long double expl(long double x) { return exp((double)x); }
inline long double exp2l(long double x) { return exp2((double)x); }
inline long double expm1l(long double x) { return expm1((double)x); }
inline long double fabsl(long double x) { return fabs((double)x); }
inline long double floorl(long double x) { return floor((double)x); }
inline long double lgammal(long double x) { return lgamma((double)x); }
inline long double logl(long double x) { return log((double)x); }
inline long double log10l(long double x) { return log10((double)x); }
inline long double log1pl(long double x) { return log1p((double)x); }
inline long double log2l(long double x) { return log2((double)x); }
inline long double logbl(long double x) { return logb((double)x); }
inline long double nearbyintl(long double x) { return nearbyint((double)x); }
inline long double sinl(long double x) { return sin((double)x); }
inline long double sinhl(long double x) { return sinh((double)x); }
inline long double sqrtl(long double x) { return sqrt((double)x); }
inline long double tanl(long double x) { return tan((double)x); }
inline long double tanhl(long double x) { return tanh((double)x); }
inline long double tgammal(long double x) { return tgamma((double)x); }
// The first argument is the ordinate, although it is named x here: atan2l(1, 0) is about 1.5708,
// while atan2l(0, 1) is 0. Swapping the two would still compile.
inline long double atan2l(long double x, long double y) { return atan2((double)x, (double)y); }
inline long double fdiml(long double x, long double y) { return fdim((double)x, (double)y); }
inline long double fmaxl(long double x, long double y) { return fmax((double)x, (double)y); }
inline long double fminl(long double x, long double y) { return fmin((double)x, (double)y); }
// The quotient is cut towards zero, so fmodl(5, 3) is 2; remainderl below rounds it to the nearest
// integer and gives -1 for the same arguments.
inline long double fmodl(long double x, long double y) { return fmod((double)x, (double)y); }
inline long double hypotl(long double x, long double y) { return hypot((double)x, (double)y); }
inline long double nextafterl(long double x, long double y) { return nextafter((double)x, (double)y); }
inline long double powl(long double x, long double y) { return pow((double)x, (double)y); }
inline long double remainderl(long double x, long double y) { return remainder((double)x, (double)y); }
// The exponent is an int in both forms, so the caller's pointer can go straight through. For 8 the
// result is 0.5 and *e becomes 4.
inline long double frexpl(long double x, int* e) { return frexp((double)x, e); }
inline long double ldexpl(long double x, int e) { return ldexp((double)x, e); }
inline long double modfl(long double x, long double* i) {
    // modf needs a double to write to. A long double* does not convert to double*, even where the
    // two types have the same size, so the whole part goes through this local.
    double whole;
    double frac = modf((double)x, &whole);
    *i = whole;
    return frac;
}
inline int ilogbl(long double x) { return ilogb((double)x); }
// Scales by a power of two as ldexpl does: scalbnl(3, 4) is 48. scalblnl differs in taking the
// exponent as a long.
inline long double scalbnl(long double x, int e) { return scalbn((double)x, e); }
inline long double scalblnl(long double x, long e) { return scalbln((double)x, e); }
inline long double remquol(long double x, long double y, int* q) { return remquo((double)x, (double)y, q); }
// With one format for both types, the next long double is the next double, so nextafter gives the
// exact neighbour.
inline long double nexttowardl(long double x, long double y) { return nextafter((double)x, (double)y); }
inline double nexttoward(double x, long double y) { return nextafter(x, (double)y); }
inline float nexttowardf(float x, long double y) { return nextafterf(x, (float)y); }
#ifdef __cplusplus
}
#endif
