#include <iostream>

#include "app/Command.h"

int main(int argc, char** argv) {
  return gz::app::RunCommand(argc, argv, std::cout, std::cerr);
}
