#pragma once
// Strict reading of the designer's JSON tables: every problem is one line naming the file,
// the entry and the field, and a bad file never crashes the game.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationController.h"

namespace content::tables {

using nlohmann::json;

// The first problem of a file, already worded "<file>: <field>: <problem>".
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Strict reading of one file: every lookup names its field path in the error it raises.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw TableError(file_ + ": " + path + ": " + problem);
    }

    json Open(const std::filesystem::path& dir) const {
        std::ifstream in(dir / file_);
        if (!in) throw TableError(file_ + ": cannot be opened in " + dir.string());
        try {
            return json::parse(in);
        } catch (const json::exception& e) {  // also a number too big for a double
            throw TableError(file_ + ": not valid JSON: " + e.what());
        }
    }

    const json& Object(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        if (!v.is_object()) Fail(Join(path, key), "must be an object");
        return v;
    }
    const json& Array(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        if (!v.is_array()) Fail(Join(path, key), "must be a list");
        return v;
    }
    float Number(const json& parent, const char* key, const std::string& path, float min,
                 float max) const {
        const json& v = Field(parent, key, path);
        if (!v.is_number()) Fail(Join(path, key), "must be a number");
        // Compared wide: a double beyond a float's range does not convert.
        const double d = v.get<double>();
        if (!(d >= min && d <= max))
            Fail(Join(path, key), "must lie within " + Text(min) + ".." + Text(max));
        return static_cast<float>(d);
    }
    // A place on the ground, [x, z] in metres, within the farthest any scene reaches.
    glm::vec3 Point(const json& v, const std::string& at) const {
        constexpr double kFarthest = 1000;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(at, "must be a point [x, z]");
        const double x = v[0].get<double>(), z = v[1].get<double>();
        if (!(std::fabs(x) <= kFarthest && std::fabs(z) <= kFarthest))
            Fail(at, "must be a point [x, z] within 1000 m of the centre");
        return {static_cast<float>(x), 0.f, static_cast<float>(z)};
    }
    int Whole(const json& parent, const char* key, const std::string& path, int min,
              int max) const {
        const json& v = Field(parent, key, path);
        // Compared wide: the largest unsigned numbers read as negative int64s.
        if (!v.is_number_integer() || v.get<double>() < min || v.get<double>() > max)
            Fail(Join(path, key), "must be a whole number within " + std::to_string(min) + ".." +
                                      std::to_string(max));
        return v.get<int>();
    }
    bool Flag(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        if (!v.is_boolean()) Fail(Join(path, key), "must be true or false");
        return v.get<bool>();
    }
    std::string String(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        if (!v.is_string() || v.get<std::string>().empty())
            Fail(Join(path, key), "must be a non-empty text");
        return v.get<std::string>();
    }
    glm::vec3 Color(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        const std::string at = Join(path, key);
        if (!v.is_array() || v.size() != 3) Fail(at, "must be a colour [r, g, b]");
        glm::vec3 c;
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number() || v[i].get<float>() < 0.f || v[i].get<float>() > 1.f)
                Fail(at, "must be a colour [r, g, b] of values within 0..1");
            c[i] = v[i].get<float>();
        }
        return c;
    }
    // Whole coins, 0 or more.
    int Price(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        if (!v.is_number_integer()) Fail(Join(path, key), "must be a whole number of coins");
        if (v.get<long long>() < 0) Fail(Join(path, key), "must not be below 0");
        if (v.get<long long>() > 100000000) Fail(Join(path, key), "must lie within 0..100000000");
        return v.get<int>();
    }
    bool Bool(const json& parent, const char* key, const std::string& path) const {
        const json& v = Field(parent, key, path);
        if (!v.is_boolean()) Fail(Join(path, key), "must be true or false");
        return v.get<bool>();
    }
    void OnlyKeys(const json& object, const std::string& path,
                  std::initializer_list<const char*> keys) const {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
                Fail(Join(path, key.c_str()), "unknown field");
        }
    }

    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

  private:
    const json& Field(const json& parent, const char* key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail(Join(path, key), "missing");
        return *it;
    }
    static std::string Text(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    std::string file_;
};

// One of a few names, each standing for a value: anything else names the ones there are.
template <class T, size_t N>
T Choice(const Reader& r, const json& parent, const char* key, const std::string& at,
         const std::pair<const char*, T> (&names)[N]) {
    const std::string name = r.String(parent, key, at);
    std::string known;
    for (const auto& [n, value] : names) {
        if (name == n) return value;
        known += known.empty() ? n : std::string(", ") + n;
    }
    r.Fail(Reader::Join(at, key),
           "unknown " + std::string(key) + " \"" + name + "\"; one of " + known);
}

// What a scene's components ask of an animation controller.
struct Needs {
    std::vector<const char*> states;
    std::vector<const char*> parameters;
};

// The JSON of anim/`file` under `dir`; null with one line in `errors` naming "anim/`file`" when
// it cannot be opened or is not JSON (a number too big for a double included).
std::optional<json> ReadAnimJson(const std::filesystem::path& dir, const std::string& file,
                                 std::vector<std::string>& errors);

// anim/`file` under `dir`, checked for what the game's components ask of it; null (with its
// problems in `errors`) when it will not do.
std::shared_ptr<const engine::AnimationController> ReadController(const std::filesystem::path& dir,
                                                                  const std::string& file,
                                                                  const Needs& needs,
                                                                  std::vector<std::string>& errors);

// Whether `fn` read its table without a problem.
template <class Fn>
bool Guard(std::vector<std::string>& errors, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const TableError& e) {
        errors.push_back(e.what());
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(std::string("content table: ") + e.what());
    }
    return false;
}

}  // namespace content::tables
