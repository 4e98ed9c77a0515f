/*
 * Converts a recording to bytes and back. The Encode functions append to a string, each event or
 * ending as a tag byte followed by its fields, using small writers that Reader mirrors, so a
 * change to a layout has to be made on both sides. Each check and the ending close with a checksum
 * of the bytes before it, earlier checksums included. DecodeReplay recomputes that sum as it goes:
 * a mismatch or an impossible value is an error, while a file that merely stops after its header
 * keeps its events up to the last check that held.
 */
#include "app/replay/ReplayFile.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>

namespace replay {
namespace {

constexpr std::string_view kMagic = "RONINRPL";
constexpr size_t kLongestString = 1 << 16;
constexpr size_t kMostWords = 64;

// These numbers are what the file holds, so a new kind takes the next free value at the end, as
// kCommand does with 14; inserting one would make existing files read as other records.
enum Tag : uint8_t {
    kSteps = 1,
    kStepTime,
    kPointer,
    kKey,
    kStick,
    kTouch,
    kStoreWrite,
    kSceneStart,
    kReseed,
    kLoadDone,
    kScreen,
    kCheck,
    kEnding,
    kCommand,
};

// Kept apart from the variant's own index, so reordering the types in memory leaves the file
// format as it is.
enum ValueType : uint8_t { kDeleted, kInt, kFloat, kString };

// --- writing

void Byte(std::string& out, uint8_t b) {
    out.push_back(char(b));
}
template <class T>
void Fixed(std::string& out, T value) {
    static_assert(std::endian::native == std::endian::little);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}
// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02, and a
// value under 128 takes one byte.
void Varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        Byte(out, uint8_t(v) | 0x80);
        v >>= 7;
    }
    Byte(out, uint8_t(v));
}
void String(std::string& out, std::string_view s) {
    Varint(out, s.size());
    out.append(s);
}
void State(std::string& out, const StateHash& s) {
    Fixed(out, s.scene);
    Fixed(out, s.hero);
    Fixed(out, s.enemies);
    Fixed(out, s.store);
}
// Serves both the header's store and StoreWrite, whose value can also be empty; whatever is not an
// int, float or string is written as deleted.
template <class V>
void Value(std::string& out, const V& value) {
    if (const int* i = std::get_if<int>(&value)) {
        Byte(out, kInt);
        Fixed(out, int32_t(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        Byte(out, kFloat);
        Fixed(out, *f);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        Byte(out, kString);
        String(out, *s);
    } else {
        Byte(out, kDeleted);
    }
}

// --- reading: each read throws Short at the end of the bytes, Damaged on what cannot be

struct Short {};
struct Damaged {
    std::string why;
};

// Walks a view of the bytes without owning them, so they must outlive it. Need runs before each
// access and keeps at_ at or below the size, which its own subtraction relies on.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t Position() const { return at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    uint8_t Byte() {
        Need(1);
        return uint8_t(bytes_[at_++]);
    }
    template <class T>
    T Fixed() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    // Takes 0xAC 0x02 back to 300: 44 from the first byte, then 2 << 7. Ten bytes at most, with
    // shifts from 0 to 63; if the tenth still says more follow, it throws.
    uint64_t Varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw Damaged{"a number runs past 64 bits"};
    }
    bool Bool() {
        const uint8_t b = Byte();
        if (b > 1) throw Damaged{"a flag is neither 0 nor 1"};
        return b == 1;
    }
    float Float() {
        const float f = Fixed<float>();
        // Only NaN is unequal to itself; infinities pass.
        if (f != f) throw Damaged{"a number is not a number"};
        return f;
    }
    std::string String() {
        const uint64_t n = Varint();
        // Tested before Need: a wild length would otherwise look like a file that merely stopped,
        // which DecodeReplay accepts once past the header.
        if (n > kLongestString) throw Damaged{"a text is longer than 64 KiB"};
        Need(n);
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }
    StateHash State() {
        StateHash s;
        s.scene = Fixed<uint64_t>();
        s.hero = Fixed<uint64_t>();
        s.enemies = Fixed<uint64_t>();
        s.store = Fixed<uint64_t>();
        return s;
    }
    std::variant<std::monostate, int, float, std::string> Value() {
        switch (Byte()) {
            case kDeleted:
                return std::monostate{};
            case kInt:
                return int(Fixed<int32_t>());
            case kFloat:
                return Float();
            case kString:
                return String();
            default:
                throw Damaged{"a stored value of no known type"};
        }
    }

  private:
    void Need(uint64_t n) const {
        // at_ + n could wrap round for a huge n; the count of bytes left cannot.
        if (n > bytes_.size() - at_) throw Short{};
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

// Reads the fields in the order EncodeHeader writes them, starting after the mark and version,
// which DecodeReplay has already taken.
Header ReadHeader(Reader& in) {
    Header h;
    h.build = in.Fixed<uint64_t>();
    h.content = in.Fixed<uint64_t>();
    h.seed = in.Fixed<uint32_t>();
    h.headless = in.Bool();
    const uint64_t ads = in.Varint();
    if (ads > 64) throw Damaged{"more than 64 ad settings"};
    for (uint64_t i = 0; i < ads; ++i) h.ads.push_back(in.String());
    h.screenWidth = in.Float();
    h.screenHeight = in.Float();
    if (!(h.screenWidth > 0 && h.screenHeight > 0)) throw Damaged{"the screen has no size"};
    const uint64_t keys = in.Varint();
    // The count has no limit of its own; each pass uses up at least two bytes, so one that is too
    // high ends in a throw.
    for (uint64_t i = 0; i < keys; ++i) {
        std::string key = in.String();
        auto value = in.Value();
        if (const int* v = std::get_if<int>(&value))
            h.store.emplace_back(std::move(key), *v);
        else if (const float* f = std::get_if<float>(&value))
            h.store.emplace_back(std::move(key), *f);
        else if (std::string* s = std::get_if<std::string>(&value))
            h.store.emplace_back(std::move(key), std::move(*s));
        else
            throw Damaged{"the store at the start holds a deleted key"};
    }
    h.mode = in.String();
    return h;
}

}  // namespace

// Both steps are one-to-one in hash_, so two streams that differ in a single word always end with
// different hashes.
void Checksum::Word(uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15ull;
    hash_ ^= hash_ >> 29;
}

// Gives the same sum however the bytes are split across calls, which the recorder and the decoder
// need since they cut at different places. After 3 bytes, a call with 15 uses 5 to finish the
// first word, takes 8 as a whole word and leaves 2 in partial_.
void Checksum::Add(std::string_view bytes) {
    static_assert(std::endian::native == std::endian::little);
    size_t at = 0;
    // Little-endian: byte i of a word is bits 8i.., as a whole word read from memory has it.
    const auto oneByte = [&] {
        partial_ |= uint64_t(uint8_t(bytes[at++])) << (8 * (count_++ % 8));
        if (count_ % 8 == 0) {
            Word(partial_);
            partial_ = 0;
        }
    };
    while (count_ % 8 != 0 && at < bytes.size()) oneByte();
    for (; at + 8 <= bytes.size(); at += 8, count_ += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        Word(word);
    }
    while (at < bytes.size()) oneByte();
}

// Works on a copy, so adding can go on afterwards. The count goes in last because partial_ alone
// cannot tell a trailing zero byte from none.
uint64_t Checksum::Value() const {
    Checksum end = *this;
    end.Word(partial_);
    end.Word(count_);
    return end.hash_;
}

// The mark and version come first at fixed places, so a file of another format can be told apart
// before any field that may differ is read.
void EncodeHeader(const Header& h, std::string& out) {
    out.append(kMagic);
    Fixed(out, kFormatVersion);
    Fixed(out, h.build);
    Fixed(out, h.content);
    Fixed(out, h.seed);
    Byte(out, h.headless);
    Varint(out, h.ads.size());
    for (const std::string& a : h.ads) String(out, a);
    Fixed(out, h.screenWidth);
    Fixed(out, h.screenHeight);
    Varint(out, h.store.size());
    for (const auto& [key, value] : h.store) {
        String(out, key);
        Value(out, value);
    }
    String(out, h.mode);
}

// The copy in before matters only to a Check: all of out is added to it, so for a Check out must
// start empty, or hold only bytes that before does not cover yet.
void EncodeEvent(const Event& event, std::string& out, Checksum before) {
    struct Encode {
        std::string& out;
        Checksum before;
        void operator()(const Steps& e) {
            Byte(out, kSteps);
            Varint(out, e.count);
        }
        void operator()(const StepTime& e) {
            Byte(out, kStepTime);
            Fixed(out, e.seconds);
        }
        void operator()(const Pointer& e) {
            Byte(out, kPointer);
            Fixed(out, e.x);
            Fixed(out, e.y);
            Byte(out, e.down);
        }
        void operator()(const Key& e) {
            Byte(out, kKey);
            String(out, e.name);
            Byte(out, e.down);
        }
        void operator()(const Stick& e) {
            Byte(out, kStick);
            Fixed(out, e.x);
            Fixed(out, e.y);
        }
        void operator()(const Touch& e) {
            Byte(out, kTouch);
            Fixed(out, e.id);
            Fixed(out, e.x);
            Fixed(out, e.y);
            Byte(out, e.down);
        }
        void operator()(const StoreWrite& e) {
            Byte(out, kStoreWrite);
            String(out, e.key);
            Value(out, e.value);
        }
        void operator()(const SceneStart& e) {
            Byte(out, kSceneStart);
            String(out, e.scene);
        }
        void operator()(const Reseed& e) {
            Byte(out, kReseed);
            Fixed(out, e.seed);
        }
        void operator()(const LoadDone& e) {
            Byte(out, kLoadDone);
            Varint(out, e.step);
        }
        void operator()(const Screen& e) {
            Byte(out, kScreen);
            Fixed(out, e.width);
            Fixed(out, e.height);
        }
        void operator()(const Command& e) {
            Byte(out, kCommand);
            Varint(out, e.words.size());
            for (const std::string& w : e.words) String(out, w);
        }
        void operator()(const Check& e) {
            Byte(out, kCheck);
            Varint(out, e.second);
            State(out, e.state);
            // Covers the tag, second and state just written; the sum itself follows and is covered
            // by the next one.
            before.Add(out);
            Fixed(out, before.Value());
        }
    };
    std::visit(Encode{out, before}, event);
}

void EncodeEnding(const Ending& e, std::string& out, Checksum before) {
    Byte(out, kEnding);
    Byte(out, e.truncated);
    Varint(out, e.steps);
    State(out, e.state);
    before.Add(out);
    Fixed(out, before.Value());
}

// Empties replay, then fills it record by record. Returns true for a whole file and also for one
// that stops after its header; ending.present tells the two apart. On false, replay may hold a
// part of the file.
bool DecodeReplay(std::string_view bytes, Replay& replay, std::string& error) {
    replay = {};
    Reader in(bytes);
    size_t verifiedEvents = 0;  // events up to the last check whose checksum held
    bool headerRead = false;
    Checksum sum;  // of the bytes before `summed`
    size_t summed = 0;
    // Called with the reader just before a stored checksum: sums everything since the last one,
    // compares, then adds the eight stored bytes too, as the recorder's running sum includes them.
    const auto checksum = [&] {
        const size_t end = in.Position();
        sum.Add(bytes.substr(summed, end - summed));
        summed = end;
        if (in.Fixed<uint64_t>() != sum.Value())
            throw Damaged{"a checksum does not match (the file was changed or damaged)"};
        sum.Add(bytes.substr(summed, 8));
        summed += 8;
    };
    try {
        // substr clips at the end, so a file shorter than the mark fails here and the skip below
        // cannot run short.
        if (bytes.substr(0, kMagic.size()) != kMagic) {
            error = "not a replay file";
            return false;
        }
        for (size_t i = 0; i < kMagic.size(); ++i) in.Byte();
        if (const uint32_t version = in.Fixed<uint32_t>(); version != kFormatVersion) {
            error = "replay format " + std::to_string(version) + "; this build reads format " +
                    std::to_string(kFormatVersion);
            return false;
        }
        replay.header = ReadHeader(in);
        headerRead = true;
        while (!in.AtEnd()) {
            const uint8_t tag = in.Byte();
            auto& events = replay.events;
            switch (tag) {
                case kSteps: {
                    const uint64_t n = in.Varint();
                    // The cast below needs the upper bound; zero is refused because Recorder::Add
                    // leaves empty runs out.
                    if (n == 0 || n > UINT32_MAX) throw Damaged{"a run of steps of no length"};
                    events.emplace_back(Steps{uint32_t(n)});
                    break;
                }
                case kStepTime:
                    events.emplace_back(StepTime{in.Float()});
                    break;
                case kPointer: {
                    Pointer p;
                    p.x = in.Float();
                    p.y = in.Float();
                    p.down = in.Bool();
                    events.emplace_back(p);
                    break;
                }
                case kKey: {
                    Key k;
                    k.name = in.String();
                    k.down = in.Bool();
                    events.emplace_back(std::move(k));
                    break;
                }
                case kStick: {
                    Stick s;
                    s.x = in.Float();
                    s.y = in.Float();
                    events.emplace_back(s);
                    break;
                }
                case kTouch: {
                    Touch t;
                    t.id = in.Fixed<int64_t>();
                    t.x = in.Float();
                    t.y = in.Float();
                    t.down = in.Bool();
                    events.emplace_back(t);
                    break;
                }
                case kStoreWrite: {
                    StoreWrite w;
                    w.key = in.String();
                    w.value = in.Value();
                    events.emplace_back(std::move(w));
                    break;
                }
                case kSceneStart:
                    events.emplace_back(SceneStart{in.String()});
                    break;
                case kReseed:
                    events.emplace_back(Reseed{in.Fixed<uint32_t>()});
                    break;
                case kLoadDone:
                    events.emplace_back(LoadDone{in.Varint()});
                    break;
                case kScreen: {
                    Screen s;
                    s.width = in.Float();
                    s.height = in.Float();
                    if (!(s.width > 0 && s.height > 0)) throw Damaged{"a screen of no size"};
                    events.emplace_back(s);
                    break;
                }
                case kCommand: {
                    const uint64_t n = in.Varint();
                    if (n == 0 || n > kMostWords)
                        throw Damaged{"a command of no words or more than 64"};
                    Command c;
                    for (uint64_t i = 0; i < n; ++i) c.words.push_back(in.String());
                    events.emplace_back(std::move(c));
                    break;
                }
                case kCheck: {
                    Check c;
                    const uint64_t second = in.Varint();
                    if (second > UINT32_MAX) throw Damaged{"a check past the end of time"};
                    c.second = uint32_t(second);
                    c.state = in.State();
                    // Verified before the event is kept, so verifiedEvents counts only events that
                    // a matching checksum covers.
                    checksum();
                    events.emplace_back(c);
                    verifiedEvents = events.size();
                    break;
                }
                case kEnding: {
                    Ending& e = replay.ending;
                    e.truncated = in.Bool();
                    e.steps = in.Varint();
                    e.state = in.State();
                    checksum();
                    // Set only once the checksum held; an ending cut off partway may leave the
                    // fields above filled without reaching this line.
                    e.present = true;
                    if (!in.AtEnd()) throw Damaged{"bytes after the ending"};
                    return true;
                }
                default:
                    throw Damaged{"a record of no known kind (" + std::to_string(tag) + ")"};
            }
        }
        // The bytes ran out between records with no ending, which is treated like a file cut
        // inside one.
        throw Short{};
    } catch (const Short&) {
        if (!headerRead) {
            error = "the file stops inside its header";
            return false;
        }
        // A game that did not end cleanly: what was checked stays, the rest is unknown.
        replay.events.resize(verifiedEvents);
        return true;
    } catch (const Damaged& d) {
        error = "damaged at byte " + std::to_string(in.Position()) + ": " + d.why;
        return false;
    }
}

// Reads the whole file into memory first. The temporary string from str() lives until DecodeReplay
// returns, which is long enough because Reader copies each text out of it.
bool LoadReplay(const std::string& path, Replay& replay, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!DecodeReplay(bytes.str(), replay, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace replay
