/*
 * Hands the command line to Launcher::run and returns its exit code.
 */
#include "game/main/Launcher.hpp"

int main(int argc, char** argv) { return Launcher::run(argc, argv); }
