// One run of the program for the end-to-end cases and the keyword decks: in a folder, with its
// arguments, its standard input from a file and its screen into files.
//
// A run of the sanitized program spends some 0.3-0.45 CPU seconds starting (the sanitizers register
// every global and set up their allocator) before main. There the runner starts the program once as
// a fork server (ZERIN_FORK_SERVER, src/main.cpp) and has each run forked from it past that start-up:
// the child gets the run's descriptors, folder and the runner's environment, exits as the program
// does, with the leak check of every exit, and its status is reported as the shell reports it.
// ZERIN_E2E_FORK=0 starts every run afresh, as the normal program's runs always are: spawned
// directly, in its folder with its descriptors, its status reported as the shell reports it. Runs
// under ZERIN_E2E_WRAP, and runs started afresh with a time limit (timeout), go through the shell.
#pragma once

#include <filesystem>
#include <string>

namespace zerin::e2e {

/// What the program is asked: ARGS (words separated by blanks), standard input from IN, the screen
/// into OUT and the error stream into ERR (files of FOLDER, or absolute paths; ERR empty: into OUT
/// too), at most SECONDS of wall time (0: no limit).
struct ProgramRun {
    std::filesystem::path folder;
    std::string args, in, out, err;
    unsigned seconds = 0;
    std::string wrapper; // a command the program runs under ("valgrind ..."), through the shell
};

/// Runs the program as RUN says; returns its exit status as a shell reports it (128 + the signal
/// that ended it).
int run_program(const ProgramRun& run);

/// CPU seconds (user + system) of the runs forked from the server so far: they are not children
/// of the runner, so getrusage(RUSAGE_CHILDREN) does not count them until the server ends.
double forked_cpu_seconds();

} // namespace zerin::e2e
