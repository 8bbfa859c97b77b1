#pragma once

#include "clicommand.h"

// The subcommands of marvessa-cli, one source file each; main.cpp lists them in its table.
namespace Cli {
} // namespace Cli
