/*
 * Carries out the game's requests to the operating system and keeps a record of them. OpenUrl
 * checks an address, records it and hands it to the installed opener; a false return becomes a
 * notice for the player. The desktop opener only starts a child process, so a failure found later
 * travels from a waiting thread through a main-thread post to the same Tell.
 */
#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadHandOver.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment.
extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold for
               // non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsControl(unsigned char c) {
    // Bytes from 0x80 up do not count, so UTF-8 text passes through Printable unbroken.
    return c < 0x20 || c == 0x7f;
}

// Control characters would split or forge log lines: show them escaped.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (IsControl(c)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string CouldNotOpen(const std::string& url) {
    return "No web browser could be opened: visit " + url;
}

}  // namespace

Platform::Platform(Runtime& runtime) : runtime_(runtime) {
    opener_ = [](const std::string& url) {
        Log("open url: " + url);
        return true;
    };
}

std::string Platform::CheckUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return IsControl(c); }))
        return "contains control characters";
    // The length check turns away a bare scheme: "http:" alone is refused, "HTTP:x" is accepted.
    for (std::string_view scheme : {"http:", "https:", "mailto:"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return {};
    return "only http, https and mailto addresses are opened";
}

bool Platform::OpenUrl(std::string_view url) {
    const std::string why = CheckUrl(url);
    if (!why.empty()) {
        LogError("refused to open \"" + Printable(url) + "\": " + why);
        return false;
    }
    const std::string text(url);
    // Recorded before the opener runs, so Opened() also lists addresses that failed to open.
    opened_.push_back(text);
    // An empty opener counts as a failure, since calling an empty std::function would throw.
    if (opener_ && opener_(text)) return true;
    Tell(CouldNotOpen(text));
    return false;
}

void Platform::UseDesktopOpener() {
    MainThreadHandOver::Poster post = runtime_.GetService<MainThreadHandOver>().GetPoster();
    Runtime* runtime = &runtime_;
    opener_ = [post, runtime](const std::string& url) {
        // An argument vector, never a shell: the address cannot become a command.
        std::string program = "xdg-open";
        // The argument array needs writable char pointers, so the const address is copied.
        std::string argument = url;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns an error number, not -1. Success means only that the child started.
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
            LogError("could not start xdg-open for \"" + url + "\"");
            return false;
        }
        // Reaped off the main thread, so no zombie is left behind and no frame waits; an
        // opener that found no browser is told on the main thread.
        std::thread([pid, post, runtime, url] {
            int status = 0;
            if (waitpid(pid, &status, 0) != pid) return;
            // A non-zero exit code or death by a signal falls through to the notice.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            post([runtime, url] {
                // Looked up when the posted call runs, as the service may be gone by then.
                if (Platform* platform = runtime->FindService<Platform>())
                    platform->Tell(CouldNotOpen(url));
            });
        }).detach();
        return true;
    };
}

void Platform::Tell(std::string line) {
    // Logged first, because the move below gives the text away.
    Log(line);
    notices_.push_back(std::move(line));
}

void Platform::Quit() {
    runtime_.RequestQuit(0);
}

bool Platform::RequestPermission(std::string_view name) {
    permissions_.emplace_back(name);
    return true;
}

}  // namespace engine
