#include "app/replay/Fingerprint.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/replay/ReplayFile.h"

namespace replay {
namespace {

// The executable is tens of megabytes and is hashed at every start that records.
bool HashFile(const std::filesystem::path& file, Checksum& sum) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> chunk(1 << 20);
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        sum.Add(std::string_view(chunk.data(), size_t(in.gcount())));
    }
    return true;
}

}  // namespace

uint64_t BuildId() {
    Checksum sum;
    return HashFile("/proc/self/exe", sum) ? sum.Value() : 0;
}

uint64_t ContentHash(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dataDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    Checksum sum;
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, dataDir).generic_string();
        // With its end, so that a name and a file's first bytes cannot trade places.
        sum.Add(std::string_view(name.c_str(), name.size() + 1));
        HashFile(file, sum);
    }
    return sum.Value();
}

std::string Hex(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) out[size_t(i)] = kDigits[value & 15];
    return out;
}

}  // namespace replay
