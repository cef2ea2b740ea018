// The start date of the statistics windows, moved ten years at a time by the tall arrows.
#ifndef KUGELWERK_DRAWS_START_DATE_H_
#define KUGELWERK_DRAWS_START_DATE_H_

// 09.10.1955, the first draw of the lottery: the back arrow goes no further.
double EarliestStartDate();

// `start` less 3650 days, but not before EarliestStartDate().
double StartDateBack(double start);

// `start` plus 3650 days, but no later than 31 days before `evaluation`, so that the
// statistics always have the last month of draws before the evaluation date.
double StartDateForward(double evaluation, double start);

#endif  // KUGELWERK_DRAWS_START_DATE_H_
