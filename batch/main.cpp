// effectmaten-batch: the effect measures of many two-by-two tables, one per input line.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/output_buffer.h"
#include "batch/system.h"

namespace {

// Turns the command line into one action and that action's outcome into the exit code. Help and
// version texts go to standard output, a usage error to standard error, and a run hands all three
// standard descriptors to runBatch(). The streams are prepared before any of these writes.
int exitCode(ExitStatus status) { return static_cast<int>(status); }

int writeOut(const std::string& text) {
    return exitCode(writeAll(STDOUT_FILENO, text) == 0 ? ExitStatus::AllProcessed
                                                       : ExitStatus::ReadWriteFailure);
}

}  // namespace

int main(int argc, char** argv) {
    prepareStandardStreams();
    const std::vector<std::string> utf8Arguments = commandLineArguments(argc, argv);
    // These views point into utf8Arguments, which must stay alive and unchanged while they are
    // used. The program name is left out; the empty check keeps begin() + 1 from passing the end.
    const std::vector<std::string_view> arguments(
        utf8Arguments.begin() + (utf8Arguments.empty() ? 0 : 1), utf8Arguments.end());
    CommandLine command = parseCommandLine(arguments);
    switch (command.action) {
        case CommandLine::Action::Help:
            return writeOut(helpText());
        case CommandLine::Action::Version:
            return writeOut(versionText());
        case CommandLine::Action::UsageError:
            writeAll(STDERR_FILENO, std::string(kProgramName) + ": " + command.problem + "\n" +
                                        usageText() + "Meer uitleg: effectmaten-batch --help\n");
            return exitCode(ExitStatus::UsageError);
        case CommandLine::Action::Run:
            break;
    }
    command.options.separator = userDecimalSeparator();
    return exitCode(runBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, command.options));
}
