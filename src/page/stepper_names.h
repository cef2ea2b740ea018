// Names of the option steppers for screen readers: each edit and its two arrows are named
// after the caption the user sees beside them.
#ifndef KUGELWERK_PAGE_STEPPER_NAMES_H_
#define KUGELWERK_PAGE_STEPPER_NAMES_H_

class TIWForm2;

// Runs once the page's controls are all made.
void NameSteppers(TIWForm2& page);

#endif  // KUGELWERK_PAGE_STEPPER_NAMES_H_
