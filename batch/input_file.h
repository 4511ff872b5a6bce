// Opening an input file as a file descriptor: the one place that differs by system.
#pragma once

#include <string>

// Opens `path` for reading, in binary mode where the system has text modes.
// Returns the descriptor, or -1 with errno set.
int openInputFile(const std::string& path);

void closeInputFile(int fd);
