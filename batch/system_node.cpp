// The batch tool's system layer in the WebAssembly build, run by node with
// the real file system (emscripten's NODERAWFS): reads and writes go to
// node's synchronous file calls, whose failures arrive as errno values.
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "batch/system.h"

namespace {

// The decimal symbol of a locale, as node's ICU knows it, written into
// `symbol` (at most `size` bytes with the closing zero); empty when node
// does not know the locale. `tag` is a BCP 47 tag such as "nl-NL".
// clang-format off
EM_JS(void, icuDecimalSymbol, (const char* tag, char* symbol, int size), {
    var found = "";
    try {
        var name = UTF8ToString(tag);
        if (Intl.NumberFormat.supportedLocalesOf([name]).length > 0) {
            var part = new Intl.NumberFormat(name).formatToParts(1.5)
                           .find(function(p) { return p.type === "decimal"; });
            if (part) found = part.value;
        }
    } catch (e) {
        // Not a tag node accepts: no locale of that name.
    }
    stringToUTF8(found, symbol, size);
});

// Sleeps a millisecond without giving up the thread, which node cannot here.
EM_JS(void, sleepAMillisecond, (), {
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1);
});
// clang-format on

// The locale that the C library takes its numbers from: LC_ALL, else
// LC_NUMERIC, else LANG, the first one set and not empty.
std::string numericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

// "nl_NL.UTF-8@euro" as a BCP 47 tag: "nl-NL". The character set and the
// modifier do not change the decimal symbol.
std::string bcp47Tag(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    for (char& c : name)
        if (c == '_') c = '-';
    return name;
}

}  // namespace

// node reports a closed output pipe as the write error EPIPE, and passes
// bytes through unchanged: nothing to prepare.
void prepareStandardStreams() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

// The C library here has no locales (its decimal point is always "."): the
// decimal symbol comes from node's ICU for the locale that the environment
// names, as the C library would choose it on Linux. A locale node does not
// know gives ".", as one not installed does on Linux; so do "C" and "POSIX".
DecimalSeparator userDecimalSeparator() {
    const std::string name = numericLocaleName();
    if (name == "C" || name == "POSIX" || name.starts_with("C.")) return {};
    char symbol[8] = {};
    icuDecimalSymbol(bcp47Tag(name).c_str(), symbol, sizeof symbol);
    return DecimalSeparator(symbol);
}

// poll() here says every descriptor is ready: wait a little and try again.
void waitUntilReady(int, WaitFor) { sleepAMillisecond(); }

long readSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }

long writeSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int writeErrorNumber(int errorNumber) { return errorNumber; }

int openInputFile(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

void closeInputFile(int fd) { ::close(fd); }
