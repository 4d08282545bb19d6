// zelkb: creates, dumps, checks and synthesizes knowledge bases.
#include <iostream>

#include "tools/zelkb/zelkb_command.h"

int main(int argc, char** argv) {
  return zel::zelkb::RunZelkb(std::vector<std::string>(argv + 1, argv + argc), argv[0], std::cout,
                              std::cerr);
}
