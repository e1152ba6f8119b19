// Writes small ".dyn" files for the tests of the dynamic-results mode the way an analysis run
// writes them: the structure record and the channel definitions as control and structure data,
// then the series in records of nDRpack steps as result data, through the work-array manager and
// the random-access file library.
#pragma once

#include <string>
#include <vector>

namespace zerin::testing {

struct DynFileSpec {
    std::vector<std::string> labels;        // one label per channel (at most NCOL characters)
    int ncol = 80;                          // characters per label in ICDYNR
    int ncol_stored = 80;                   // the value stored as nCol (0: derive from ICDYNR)
    int npack = 1000;                       // steps per stored record; 0: one step a record
    std::vector<float> times;               // the stored times
    std::vector<std::vector<float>> values; // per channel, one value per time
    int records = -1;                       // records stored (-1: as many as the steps need)
    int ndynres_stored = -1;                // the value stored as nDynRes (-1: the label count)
    int nstep_stored = -1;                  // the value stored as nDRStep (-1: the step count)
};

/// Writes the file PATH; false (with the manager's messages on the screen) when it fails.
bool write_dyn_file(const std::string& PATH, const DynFileSpec& SPEC);

/// The sine case: 1024 steps at 0.0625 s of 2 sin(2 pi t) on one channel, 1000 steps a record.
DynFileSpec sine_spec();

} // namespace zerin::testing
