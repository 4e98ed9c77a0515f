/*
 * Checks where the store puts its files for given environment variables, and that opening the
 * default file creates missing directories. EnvVar guards set the variables for one scope and put
 * the old values back, so neither the user's own environment nor an earlier row affects a result.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

using engine::Store;

namespace {

// Sets (or, with null, unsets) an environment variable for one scope.
class EnvVar {
  public:
    // The old value is copied into a string because setenv or unsetenv may invalidate the pointer
    // getenv returned. The name is kept as a bare pointer and must outlive the guard, as the
    // literals used here do.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, perhaps over a newer value.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreDataDirectory, FollowsTheEnvironment) {
    struct Case {
        const char* ronin;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // RONIN_DATA_DIR is used as it stands, while XDG_DATA_HOME and HOME get a subdirectory added.
    // A relative XDG_DATA_HOME is passed over like an unset one.
    const Case cases[] = {
        {"/d/ronin", "/d/xdg", "/d/home", "/d/ronin"},
        {nullptr, "/d/xdg", "/d/home", "/d/xdg/ronin"},
        {"", "/d/xdg", "/d/home", "/d/xdg/ronin"},  // empty counts as unset
        {nullptr, nullptr, "/d/home", "/d/home/.local/share/ronin"},
        {nullptr, "", "/d/home", "/d/home/.local/share/ronin"},
        {nullptr, "relative/xdg", "/d/home", "/d/home/.local/share/ronin"},
    };
    for (const Case& c : cases) {
        EnvVar ronin("RONIN_DATA_DIR", c.ronin);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Store::DataDirectory(), std::filesystem::path(c.expected));
        EXPECT_EQ(Store::DefaultFile(), std::filesystem::path(c.expected) / "settings.db");
    }
}

TEST(StoreDataDirectory, OpeningTheDefaultFileCreatesTheDirectory) {
    testing_support::TempDir dir;
    // Neither "fresh" nor "ronin" exists yet, so two levels have to be made.
    const auto data = dir.path() / "fresh" / "ronin";
    EnvVar ronin("RONIN_DATA_DIR", data.c_str());
    {
        // The inner scope closes the store before the file is looked at and opened again.
        Store store(Store::DefaultFile());
        store.SetInt("TermsShown", 1);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "settings.db"));
    EXPECT_EQ(Store(Store::DefaultFile()).GetInt("TermsShown"), 1);
}

}  // namespace
