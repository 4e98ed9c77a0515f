/*
 * Turns JSON keyframes into a checked, read-only set of tracks, and blends a pose out of a track
 * at a given time. Parse refuses the whole set at the first fault, so whoever holds a set can
 * count on what it checked: every track has a key, the first at 0, times strictly rise, and each
 * key has one rotation per bone, in the order of the bone list. Sample leans on those rules and
 * does not test them again.
 */
#include "engine/render/PoseSet.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

glm::quat FromDegrees(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    // The rightmost factor acts first: about z, then x, then y. Swapping factors would change
    // every pose that turns about more than one axis.
    return qy * qx * qz;
}

// Three numbers, each within ±limit (read wide: a double beyond a float's range does not
// convert).
bool ReadVec3(const nlohmann::json& v, double limit, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        // Negated rather than written as `>` so that a NaN, which fails every comparison, is
        // refused as well.
        if (!(std::fabs(d) <= limit)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// A turn each way writes any rotation; beyond that a number is a slip (and far beyond, sines
// of it are noise). A lift is the body's rise in metres.
constexpr double kMostDegrees = 360;
// The messages in Parse spell out both limits as text, so a change here needs one there.
constexpr double kMostLift = 10;

}  // namespace

std::shared_ptr<const PoseSet> PoseSet::Parse(const nlohmann::json& data, const std::string& source,
                                              std::string& error) {
    // Fills `error` and yields the null that Parse returns, so each check can report and leave in
    // one statement.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = source + ": " + where + ": " + what;
        return nullptr;
    };
    if (!data.is_object()) return fail("top level", "not an object");
    for (const auto& [key, value] : data.items())
        if (key != "bones" && key != "clips") return fail(key, "unknown key");
    auto set = std::make_shared<PoseSet>();
    const auto bones = data.find("bones");
    if (bones == data.end() || !bones->is_array() || bones->empty())
        return fail("bones", "a list of bone names is needed");
    for (const auto& b : *bones) {
        if (!b.is_string() || b.get<std::string>().empty()) return fail("bones", "not a name");
        const std::string name = b.get<std::string>();
        // In a key these two sit beside the bone names, so a bone called either could never be
        // told from them.
        if (name == "t" || name == "lift") return fail("bones", "\"" + name + "\" is reserved");
        if (std::find(set->bones_.begin(), set->bones_.end(), name) != set->bones_.end())
            return fail("bones", "\"" + name + "\" twice");
        set->bones_.push_back(name);
    }
    const auto clips = data.find("clips");
    if (clips == data.end() || !clips->is_object()) return fail("clips", "an object is needed");
    for (const auto& [clip, value] : clips->items()) {
        const std::string at = "clips." + clip;
        Track track;
        // A track is either a bare list of keys or an object holding one; `list` ends up at the
        // keys in both cases, and a bare list keeps the default easing.
        const nlohmann::json* list = &value;
        if (value.is_object()) {
            for (const auto& [key, v] : value.items())
                if (key != "ease" && key != "keys") return fail(at + "." + key, "unknown key");
            const auto ease = value.find("ease");
            if (ease != value.end()) {
                if (!ease->is_boolean()) return fail(at + ".ease", "true or false is needed");
                track.ease = ease->get<bool>();
            }
            const auto inner = value.find("keys");
            if (inner == value.end()) return fail(at + ".keys", "a list of keys is needed");
            list = &*inner;
        }
        const nlohmann::json& keys = *list;
        if (!keys.is_array() || keys.empty()) return fail(at, "a list of keys is needed");
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string here = at + "[" + std::to_string(k) + "]";
            const auto& entry = keys[k];
            if (!entry.is_object()) return fail(here, "not an object");
            Key key;
            // The identity for every bone first, so those the key does not name stay at rest. This
            // needs the bone list complete, which is why bones are read before clips.
            key.rotations.assign(set->bones_.size(), glm::quat(1, 0, 0, 0));
            const auto t = entry.find("t");
            if (t == entry.end() || !t->is_number()) return fail(here, "\"t\" is needed");
            const double at = t->get<double>();
            if (!(at >= 0 && at <= 1)) return fail(here + ".t", "outside 0..1");
            key.t = static_cast<float>(at);
            if (k == 0 && key.t != 0.f) return fail(here + ".t", "the first key is at 0");
            // Compared after narrowing to float, so two times that differ only as doubles are
            // refused too. Equal times would make Sample divide by zero.
            if (k > 0 && key.t <= track.keys.back().t)
                return fail(here + ".t", "not after the key before");
            for (const auto& [name, value] : entry.items()) {
                if (name == "t") continue;
                glm::vec3 v;
                const bool lift = name == "lift";
                if (!ReadVec3(value, lift ? kMostLift : kMostDegrees, v))
                    return fail(here + "." + name,
                                lift ? "three numbers from -10 to 10 are needed"
                                     : "three angles from -360 to 360 are needed");
                if (lift) {
                    key.lift = v;
                    continue;
                }
                const auto it = std::find(set->bones_.begin(), set->bones_.end(), name);
                if (it == set->bones_.end()) return fail(here + "." + name, "no such bone");
                // The bone's place in the list is its slot in every key.
                key.rotations[size_t(it - set->bones_.begin())] = FromDegrees(v);
            }
            track.keys.push_back(std::move(key));
        }
        set->tracks_.emplace(clip, std::move(track));
    }
    return set;
}

const PoseSet::Track* PoseSet::Find(std::string_view clip) const {
    const auto it = tracks_.find(clip);
    return it == tracks_.end() ? nullptr : &it->second;
}

void PoseSet::Sample(const Track& track, float t, std::vector<glm::quat>& rotations,
                     glm::vec3& lift) {
    const auto& keys = track.keys;
    // A time that is not finite counts as 0, since clamping would let a NaN through.
    t = std::clamp(std::isfinite(t) ? t : 0.f, 0.f, 1.f);
    // Ends as the index of the first key later than `t`, so a time exactly on a key belongs to the
    // span that starts there.
    size_t next = 0;
    while (next < keys.size() && keys[next].t <= t) ++next;
    // Nothing to blend with: `t` is at or past the last key, as it always is in a track of one
    // key, or comes before the first.
    if (next == 0 || next == keys.size()) {
        const Key& k = keys[next == 0 ? 0 : keys.size() - 1];
        rotations = k.rotations;
        lift = k.lift;
        return;
    }
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    // With keys at 0, 0.5 and 1, a `t` of 0.6 lies between the last two, and w = 0.1 / 0.5 = 0.2;
    // easing makes that 0.04 * 2.6 = 0.104.
    float w = (t - a.t) / (b.t - a.t);
    if (track.ease)
        w = w * w * (3.f - 2.f * w);  // ease in and out: limbs slow at the ends of a swing
    rotations.resize(a.rotations.size());
    for (size_t i = 0; i < a.rotations.size(); ++i)
        rotations[i] = glm::slerp(a.rotations[i], b.rotations[i], w);
    lift = glm::mix(a.lift, b.lift, w);
}

}  // namespace engine
