// Placeholder: the chart form is being built.
#ifndef KUGELWERK_CHARTS_CHART_FORM_H_
#define KUGELWERK_CHARTS_CHART_FORM_H_

class TForm1 {};

#endif  // KUGELWERK_CHARTS_CHART_FORM_H_
