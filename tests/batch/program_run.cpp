// posix_spawn with standard streams redirected to files or a closed pipe.
#include "tests/batch/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tests/batch/scratch_files.h"

namespace {

// Runs a program with posix_spawn, waits for it and returns its exit status and captured output.
// The streams are first described as file actions, the child is started with them, and the output
// files are read back only after it has ended, so no stream has to be drained meanwhile. The
// helper here builds the null-terminated arrays that posix_spawn takes; they point into the given
// strings, which must stay alive and unchanged until the call.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// The posix_spawn family returns its error number, while pipe and waitpid set errno; callers pass
// whichever applies, and 0 means success.
void check(int error, const char* what) {
    if (error != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

}  // namespace

ProgramResult runProgram(const std::string& program, const ProgramRun& run) {
    const std::string inPath = run.stdinPath.empty() ? writeTempFile(run.input) : run.stdinPath;
    // Only a name at this point: the child creates the file when it opens it, so with a closed
    // pipe there is nothing to remove.
    const std::string outPath = run.stdoutPath.empty() ? uniqueTempPath("out") : run.stdoutPath;
    const std::string errPath = uniqueTempPath("err");

    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    check(posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0),
          "addopen stdin");
    int pipeEnds[2] = {-1, -1};
    if (run.stdoutToClosedPipe) {
        if (::pipe(pipeEnds) != 0) check(errno, "pipe");
        ::close(pipeEnds[0]);  // no reader: every write gets EPIPE
        // The child carries out the actions in the order added, so the pipe end becomes standard
        // output before its spare descriptor is closed.
        check(posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO), "adddup2");
        check(posix_spawn_file_actions_addclose(&actions, pipeEnds[1]), "addclose");
    } else {
        check(posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                               O_WRONLY | O_CREAT | O_TRUNC, 0600),
              "addopen stdout");
    }
    check(posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0600),
          "addopen stderr");

    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), run.arguments.begin(), run.arguments.end());
    // A copy, because `run` is const and the argument arrays need pointers to writable characters.
    std::vector<std::string> envStrings = run.environment;
    const std::vector<char*> argv = pointers(argStrings);
    const std::vector<char*> envp = pointers(envStrings);
    pid_t pid = 0;
    // The path is used as given, without a search through PATH.
    const int spawnError =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (run.stdoutToClosedPipe) ::close(pipeEnds[1]);
    // Checked only after the actions are destroyed and the pipe end is closed, so a failed start
    // leaks neither.
    check(spawnError, "posix_spawn");

    int status = 0;
    // A signal can interrupt the wait while the child still runs; only other errors are reported.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) check(errno, "waitpid");

    ProgramResult result;
    // A child that exits with 3 gives 3; one ended by SIGPIPE, signal 13 on Linux, gives 128 + 13
    // = 141.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!run.stdoutToClosedPipe && run.stdoutPath.empty()) {
        result.out = readWholeFile(outPath);
        std::remove(outPath.c_str());
    }
    result.err = readWholeFile(errPath);
    std::remove(errPath.c_str());
    // Only the input file written above is removed, not a path that the caller supplied.
    if (run.stdinPath.empty()) std::remove(inPath.c_str());
    return result;
}
