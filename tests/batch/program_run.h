// Running a program as a child process with given input, options and environment.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    std::vector<std::string> arguments;
    std::string input;  // standard input, unless stdinPath is set
    // The whole environment of the child: nothing leaks in from the caller's.
    std::vector<std::string> environment = {"LC_ALL=C"};
    std::string stdinPath;   // read this file or folder instead of `input`
    std::string stdoutPath;  // write standard output here (e.g. /dev/full)
    bool stdoutToClosedPipe = false;
};

struct ProgramResult {
    int exitStatus = -1;  // the exit code, or 128 + the signal that ended it
    std::string out;      // standard output, when it went to a file of our own
    std::string err;      // standard error
};

ProgramResult runProgram(const std::string& program, const ProgramRun& run);
