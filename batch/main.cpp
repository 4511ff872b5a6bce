// effectmaten-batch: the effect measures of many two-by-two tables, one per input line.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/output_buffer.h"
#include "calc/decimal_separator.h"

namespace {

// The user's decimal point as the C library reports it. When the locale that
// the environment names is not installed, the C library stays in the "C"
// locale and reports ".".
DecimalSeparator userDecimalSeparator() {
    // One missing category (say LC_MESSAGES) makes the whole request fail;
    // the numeric one alone may still be available.
    if (std::setlocale(LC_ALL, "") == nullptr) std::setlocale(LC_NUMERIC, "");
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr) return {};
    return DecimalSeparator(conventions->decimal_point);
}

int exitCode(ExitStatus status) { return static_cast<int>(status); }

int writeOut(const std::string& text) {
    return exitCode(writeAll(STDOUT_FILENO, text) == 0 ? ExitStatus::AllProcessed
                                                       : ExitStatus::ReadWriteFailure);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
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
    // A closed output pipe shows as a failed write, which ends the run
    // quietly, instead of a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return exitCode(runBatch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, command.options));
}
