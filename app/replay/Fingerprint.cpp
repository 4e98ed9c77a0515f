#include "app/replay/Fingerprint.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/replay/ReplayFile.h"

namespace replay {
namespace {

// Words at a time: the executable is tens of megabytes and is hashed at every start that
// records.
uint64_t HashWords(const char* data, size_t size, uint64_t hash) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        hash = (hash ^ w) * 0x9e3779b97f4a7c15ull;
        hash ^= hash >> 29;
    }
    return Fnv(std::string_view(data + i, size - i), hash);
}

uint64_t HashFile(const std::filesystem::path& file, uint64_t hash) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::vector<char> chunk(1 << 20);
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        hash = HashWords(chunk.data(), size_t(in.gcount()), hash);
    }
    return hash;
}

}  // namespace

uint64_t BuildId() {
    return HashFile("/proc/self/exe", kFnvStart);
}

uint64_t ContentHash(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dataDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    uint64_t hash = kFnvStart;
    for (const auto& file : files) {
        hash = Fnv(std::filesystem::relative(file, dataDir).generic_string(), hash);
        hash = HashFile(file, hash);
    }
    return hash;
}

std::string Hex(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) out[size_t(i)] = kDigits[value & 15];
    return out;
}

}  // namespace replay
