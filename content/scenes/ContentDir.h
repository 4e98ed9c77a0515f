#pragma once
#include <filesystem>

namespace content {

// The content folder: $RONIN_CONTENT_DIR, else the source tree's content/ compiled in.
std::filesystem::path ContentDir();

}  // namespace content
