#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace tl {

// The most levels one generate command makes.
inline constexpr int kMaxGeneratedCount = 1000;

// `tidelands generate --seed S [--difficulty easy|normal|hard|expert] [--count N] [--json]`:
// makes N levels (1 by default) from the seeds S, S + 1, ..., each proven winnable by the solver,
// and prints their codes one a line as each is made, or with `--json` one object listing every
// level with its difficulty, winning moves and grade. Bad arguments are a UsageError.
int RunGenerate(std::span<const std::string> args, std::ostream& out);

// A seed as the command line gives it: plain decimal digits, at most 2^64 - 1; a UsageError
// otherwise.
uint64_t ParseSeed(const std::string& text);

}  // namespace tl
