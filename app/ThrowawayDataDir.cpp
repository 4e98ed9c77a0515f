/*
 * Makes a uniquely named folder under the system's temp folder and deletes it with all its
 * contents on destruction; path_ is set only once the folder exists, so after a failed first Make
 * there is nothing to delete.
 */
#include "app/ThrowawayDataDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {

bool ThrowawayDataDir::Make(std::string& error) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string where = tmpdir && *tmpdir ? std::string("$TMPDIR (") + tmpdir + ")"
                                                : std::string("the temp folder");
    if (ec) {
        error = "cannot make a throwaway data directory: " + where +
                " is no folder to make it in (" + ec.message() + "): name one with --data-dir";
        return false;
    }
    // mkdtemp overwrites the six X's in place, so tmpl must be writable and afterwards holds the
    // real name.
    std::string tmpl = (temp / "ronin-run-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        error = "cannot make a throwaway data directory in " + temp.string() + " (" +
                std::strerror(errno) + "): name one with --data-dir";
        return false;
    }
    path_ = tmpl;
    return true;
}

ThrowawayDataDir::~ThrowawayDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace app
