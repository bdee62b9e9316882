// Volarium's entry point. This build has the headless mode only; every argument goes to it.

#include <iostream>
#include <string>
#include <vector>

#include "headless/headless_run.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return volarium::runHeadless(args, std::cout, std::cerr);
}
