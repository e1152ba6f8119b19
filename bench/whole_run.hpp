// Whole runs of the program for the benchmarks: the program runs in a child process of its own (the
// bench executable started again with --child), so that every run starts from a fresh process and
// its peak memory is its own. The child calls the program's entry function in the run folder with
// stdin.txt as the keyboard, and times the phases through the step loop's table of services: the
// model phase up to the first load combination, the step loop, the factorisations and the
// substitutions of the equation solver, and counts the load steps and the iteration passes.
#pragma once

#include <string>

namespace zerin::bench {

/// What one run measured (CPU seconds of the child process).
struct RunMeasure {
    bool ok = false;         // the child ran and reported
    int status = -1;         // exit status of the program
    double cpu_setup = 0.0;  // start to the first load combination: input and model phase
    double cpu_loop = 0.0;   // first to last load combination: the step loop
    double cpu_factor = 0.0; // factorisations of the step loop
    double cpu_subst = 0.0;  // forward and back substitutions of the step loop
    long steps = 0;          // load steps
    long passes = 0;         // iteration passes: the predictor and each equilibrium iteration
    long factorisations = 0;
    long equations = 0;  // equations of the last factorisation
    long max_rss_kb = 0; // peak resident memory of the child
};

/// Where the child stops: after the model phase (at the first load combination) or at the end.
enum class StopAt { ModelPhase, End };

/// Runs "zerin MEGAWORDS" in folder DIR (which holds the input files and stdin.txt); the screen
/// goes to DIR/screen.txt.
RunMeasure run_program(const std::string& dir, int megawords, StopAt stop);

/// The child's side: returns the exit code for main when argv[1] is "--child", else -1.
int child_main(int argc, char** argv);

/// Writes TEXT to PATH; false when it could not.
bool write_text(const std::string& path, const std::string& text);

/// A fresh folder below the temporary folder, named after TAG.
std::string fresh_folder(const std::string& tag);

} // namespace zerin::bench
