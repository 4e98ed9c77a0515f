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
    // and false. Accepted addresses are recorded in Opened().
    bool OpenUrl(std::string_view url);
    // Who opens accepted addresses. The default (headless) one logs "open url: <url>".
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    // The window front end's opener: xdg-open started directly, without a shell.
    void UseDesktopOpener() { opener_ = &SpawnDesktopOpener; }
    static bool SpawnDesktopOpener(const std::string& url);
    const std::vector<std::string>& Opened() const { return opened_; }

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
    std::vector<std::string> permissions_;
};

}  // namespace engine
