#pragma once
#include <optional>
#include <string>

// Hands the name of the scene to load over to the loading screen. Not a scene object, so it
// lives for the whole run whatever scenes come and go.
class Global {
  public:
    std::optional<std::string> loadName;  // absent until first set

    static Global& GetInstance();

  private:
    Global() = default;
};
