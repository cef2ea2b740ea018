#ifndef KUGELWERK_RTL_ROUNDING_H_
#define KUGELWERK_RTL_ROUNDING_H_

namespace rtl {

// Rounds to the nearest whole number; an exact half goes to the even neighbour (148.5 -> 148,
// 149.5 -> 150, -0.5 -> -0). The double is rounded as it is: a computation meant to give 2.5 that
// gives 2.4999999999999996 rounds to 2. Independent of the floating-point rounding mode. NaN
// and infinities come back unchanged.
double RoundHalfEven(double value);

}  // namespace rtl

#endif  // KUGELWERK_RTL_ROUNDING_H_
