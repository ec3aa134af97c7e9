// dorvanta-cli: the window's differences and moves for scripts and streams,
// computed by the same core the window uses.
#include <unistd.h>

#include "cli/run.h"

int main(int argc, char** argv) {
    return dorvanta::cli::Run(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}
