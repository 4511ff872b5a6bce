// Temporary files for tests that feed and read file descriptors.
#pragma once

#include <string>
#include <string_view>

// A path in the test's temporary folder that no other call returns.
std::string uniqueTempPath(std::string_view stem);

// Writes `content` to a new temporary file and returns its path.
std::string writeTempFile(std::string_view content);

// The whole content of a file.
std::string readWholeFile(const std::string& path);
