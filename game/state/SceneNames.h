#pragma once
#include <array>
#include <string_view>

// The scenes game code asks for by name, spelt as the build list names them. A content test
// checks every one against the build list, so load scenes through these, not literals.
class SceneNames {
  public:
    static constexpr std::string_view mainMenu = "MainMenu";
    static constexpr std::string_view mainMenuFromLevels = "Main_Menu";  // level selection's back
    static constexpr std::string_view tankSelection = "TankSelection";
    static constexpr std::string_view gamePlay = "GamePlay";
    static constexpr std::string_view loading = "Loading";
    static constexpr std::string_view menu = "Menu";
    static constexpr std::string_view scene1 = "Scene1";
    static constexpr std::string_view scene2 = "Scene2";

    static constexpr std::array all = {
        mainMenu, mainMenuFromLevels, tankSelection, gamePlay, loading, menu, scene1, scene2};
};
