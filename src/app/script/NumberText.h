#pragma once
#include <string>

namespace gz::app::script {

// Numbers as people read them back: the shortest text that reads back the same, except that a
// whole number is written out in full (a stored float date 1767607168 is not "1767607200").
[[nodiscard]] std::string FloatText(float value);
[[nodiscard]] std::string NumberText(double value);

}  // namespace gz::app::script
