#pragma once
// Value checks for the command line that say in a few words what a flag takes, instead of CLI11's
// ranges (which print the largest double in full) or its silent wrap of "-1" into a huge unsigned.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace fm {

// A whole number from `least` to `most`, written in decimal digits only (no sign, no fraction).
CLI::Validator WholeNumber(uint64_t least, uint64_t most = UINT64_MAX);
// A decimal number from `least` to `most`.
CLI::Validator NumberBetween(double least, double most);
// An http:// or https:// address.
CLI::Validator WebAddress();

}  // namespace fm
