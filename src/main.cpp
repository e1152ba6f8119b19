// Process entry only: everything else starts in zerin_entry.
#include "driver/entry.hpp"

int main(int argc, char** argv) { return zerin::zerin_entry(argc, argv); }
