/*
 * Formats floating-point values as text: whole numbers below 1e18 in size are written without
 * exponent or decimals, and the rest, infinities and NaN included, take fmt's shortest form that
 * reads back the same.
 */
#include "app/script/NumberText.h"

#include <fmt/format.h>

#include <cmath>

namespace gz::app::script {
namespace {
constexpr double kWholeLimit = 1e18;  // beyond this, exponent form is clearer
}  // namespace

std::string FloatText(float value) {
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kWholeLimit)
    return fmt::format("{:.0f}", static_cast<double>(value));
  return fmt::format("{}", value);
}

std::string NumberText(double value) {
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kWholeLimit)
    return fmt::format("{:.0f}", value);
  return fmt::format("{}", value);
}

}  // namespace gz::app::script
