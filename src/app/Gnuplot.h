#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gz::app {

// gnuplot run on a program the game wrote, giving back what it drew. No name from outside ever
// enters the program text, where gnuplot would run it (`system`, backquotes): gnuplot works in a
// private folder (mkdtemp, 0700) that holds the program and its data under fixed names the program
// uses, each made O_EXCL|O_NOFOLLOW with mode 0600 and removed afterwards, and the picture comes
// back through its standard output (the program sets a terminal and no output).
class Gnuplot {
 public:
  struct File {
    std::string name;  // a plain file name: letters, digits, '.', '-' and '_'
    std::string text;
  };

  // True with the picture in `picture`; false with the reason in `why`.
  [[nodiscard]] static bool Draw(std::string_view program, const std::vector<File>& data,
                                 std::string& picture, std::string& why);
};

}  // namespace gz::app
