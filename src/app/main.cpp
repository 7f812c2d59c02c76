/*
 * Passes the command line and the standard streams to RunCommand, whose result becomes the exit
 * code.
 */
#include <iostream>

#include "app/Command.h"
#ifdef GZ_WINDOW
#include "app/desktop/Play.h"
#endif

int main(int argc, char** argv) {
#ifdef GZ_WINDOW
  // Windowed builds also pass Play as a function pointer, so RunCommand itself needs no window
  // code.
  return gz::app::RunCommand(argc, argv, std::cout, std::cerr, &gz::app::desktop::Play);
#else
  return gz::app::RunCommand(argc, argv, std::cout, std::cerr);
#endif
}
