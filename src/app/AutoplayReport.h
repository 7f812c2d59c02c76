#pragma once
// The designer's report of an autoplay: one HTML file with its charts inline (SVG drawn by gnuplot
// through Gnuplot::Draw, so no name from outside enters a gnuplot program) and under each chart a
// table of the numbers it shows, the skills side by side.
#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace gz::app {

class AutoplayReport {
 public:
  // The quantile p (0 … 1) of sorted values, interpolated between the two nearest; 0 for none.
  [[nodiscard]] static double Quantile(const std::vector<double>& sorted, double p);

  // The page for the rows of the skills and levels; false with the reason when gnuplot failed.
  [[nodiscard]] static bool Html(const std::vector<LevelRow>& rows, const AutoplayOptions& options,
                                 std::string& html, std::string& why);
};

}  // namespace gz::app
