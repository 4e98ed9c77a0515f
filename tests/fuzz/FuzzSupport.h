/*
 * Gives the fuzz targets their input as text, and a scratch directory to write it to for loaders
 * that take a path.
 */
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// A view, not a copy: it is valid only as long as the fuzzer's buffer.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A directory of our own for the loaders that read files, made once per process.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        const auto base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "ronin-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

// The temporary stream closes at the end of the statement, so the bytes can be read back on
// return.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                  static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
