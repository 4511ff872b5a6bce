// Temporary files named by process and counter, so parallel test runs never meet.
#include "tests/batch/scratch_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Makes temporary names and moves whole files between disk and strings. The process id keeps
// processes apart, and the atomic counter keeps calls apart, also across threads. Making a name
// creates no file, and whoever has a file written must remove it.
std::string uniqueTempPath(std::string_view stem) {
    static std::atomic<unsigned> counter{0};
    return testing::TempDir() + "effectmaten-" + std::string(stem) + "-" +
           std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string writeTempFile(std::string_view content) {
    const std::string path = uniqueTempPath("input");
    // Binary mode keeps "\r\n" and zero bytes exactly as given.
    std::ofstream file(path, std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    // For an empty file this sets the fail state of `content`, but str() still returns the empty
    // text.
    content << file.rdbuf();
    return content.str();
}
