#pragma once

#include "clicommand.h"

// The subcommands of marvessa-cli, one source file each; main.cpp lists them in its table.
namespace Cli {

// image-watermark: text or seal watermark on pictures, a folder or the pictures of a .docx.
int imageWatermark(const QStringList &arguments);
} // namespace Cli
