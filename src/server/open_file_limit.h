// Open files are what a server of many idle connections runs out of first.
#ifndef KUGELWERK_SERVER_OPEN_FILE_LIMIT_H_
#define KUGELWERK_SERVER_OPEN_FILE_LIMIT_H_

#include <cstddef>

// Raises the process's soft limit of open files to its hard limit, as far as the system lets
// it; returns the soft limit then in force.
std::size_t RaiseOpenFileLimit();

// The open connections the server may keep under `open_files`, at most `wanted`: a few files
// stay free for the logs, the draw file, static files and the connection being accepted.
int ConnectionCap(int wanted, std::size_t open_files);

#endif  // KUGELWERK_SERVER_OPEN_FILE_LIMIT_H_
