// Floatmere: reads the command line and runs the program (app/Program.h).
#include <csignal>

#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    // Output that closes (a pipe whose reader went away) is a failed write the game notices and ends on
    // cleanly (OutputWatch), never a signal that kills it mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    fm::CommandLine cmd;
    if (auto status = cmd.Parse(argc, argv)) return *status;
    return fm::RunProgram(cmd);
}
