// Where the tests find their fixtures and the program. The paths are compiled into one generated
// source of the build folder (test_paths.cpp), not into every test source, so that the compiler
// cache serves a fresh clone of the sources in another folder. Included into every test source by
// the build (-include).
#pragma once

namespace zerin::testing {

/// The fixture folder tests/data of the source tree.
const char* test_data_dir();
/// The program built with the tests.
const char* program_path();
/// Whether that program is the sanitizer build's (other optimisation, instrumented).
bool program_sanitized();

} // namespace zerin::testing

#define ZERIN_TEST_DATA (::zerin::testing::test_data_dir())
#define ZERIN_EXE (::zerin::testing::program_path())
