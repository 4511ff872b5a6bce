// File access where systems differ: the one place for it in the batch tool's run.
#pragma once

#include <string>

// Opens `path` for reading, in binary mode where the system has text modes.
// Returns the descriptor, or -1 with errno set.
int openInputFile(const std::string& path);

void closeInputFile(int fd);

// Whether a failed write's error number means that the reader of the output
// pipe has gone.
bool isClosedPipeError(int errorNumber);
