/*
 * Passes the arguments after the program name and the standard streams to RunCommandLine, whose
 * result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "app/descriptor_input.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  tl::DescriptorInput standardInput(STDIN_FILENO);
  std::istream in(&standardInput);
  return tl::RunCommandLine(args, in, std::cout, std::cerr);
}
