#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// What the game asks of the operating system: open a link, quit, permissions.
class Platform : public Service {
  public:
    using Opener = std::function<bool(const std::string& url)>;

    explicit Platform(Runtime& runtime);

    // Hands an http:, https: or mailto: address (scheme in any case, no control characters,
    // nothing before the scheme) to the opener. Anything else is refused with an error line
    // and false. Accepted addresses are recorded in Opened(); one the opener cannot open is
    // told to the player (Tell) with the address to visit.
    bool OpenUrl(std::string_view url);
    // Who opens accepted addresses. The default (headless) one logs "open url: <url>".
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    // The window front end's opener: xdg-open started directly, without a shell. An xdg-open
    // that finds no browser is told to the player when it ends.
    void UseDesktopOpener();
    const std::vector<std::string>& Opened() const { return opened_; }

    // A line for the player to read where they play (the window shows the newest for a
    // while); logged too. Main thread.
    void Tell(std::string line);
    const std::vector<std::string>& Notices() const { return notices_; }

    // A request the front end honours after the frame.
    void Quit();

    // Desktop grants every permission.
    bool RequestPermission(std::string_view name);
    const std::vector<std::string>& RequestedPermissions() const { return permissions_; }

    // Why an address would be refused, or empty when it is acceptable.
    static std::string CheckUrl(std::string_view url);

  private:
    Runtime& runtime_;
    Opener opener_;
    std::vector<std::string> opened_;
    std::vector<std::string> notices_;
    std::vector<std::string> permissions_;
};

}  // namespace engine
