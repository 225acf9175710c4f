// Runs a command as a user would, for CLI tests: feeds stdin, captures
// stdout and stderr, returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace kwx::test {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// argv[0] is the program (a path); no shell is involved.
RunResult run(const std::vector<std::string>& argv, const std::string& input = {});
// run() with the built kwx executable as argv[0].
RunResult kwx(const std::vector<std::string>& args, const std::string& input = {});
// A fresh path under the test build's scratch folder.
std::string tempPath(const std::string& name);
// The executable of that name on PATH; empty when there is none (tests of
// outside tools skip then).
std::string findProgram(const std::string& name);
// Whole file as bytes; empty when missing.
std::string readFile(const std::string& path);

}  // namespace kwx::test
