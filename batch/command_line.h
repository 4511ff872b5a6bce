// The batch tool's options: one table for parsing them and for --help.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError } action = Action::Run;
    BatchOptions options;  // for Run; the decimal separator is left to the caller
    std::string problem;   // for UsageError, in Dutch
};

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// The one-line synopsis, with its line end.
std::string usageText();

// Everything --help says: input, output, the options from their table and
// the exit statuses from theirs.
std::string helpText();

std::string versionText();
