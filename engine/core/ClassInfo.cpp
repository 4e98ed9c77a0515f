/*
 * Looks up published operations and fields by name and converts loosely typed values to the kind
 * an operation takes. Invoke ties these together: it finds the operation, has ConvertValue produce
 * exactly the kind the entry declares, and only then calls through the stored member pointer.
 * Tables are built by Inherit and Add, and lookups scan them from the front, so the first entry of
 * a name wins.
 */
#include "engine/core/ClassInfo.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

std::string FormatValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            // to_chars writes no terminator, so the string is built from the range up to end. The
            // shortest form of a float fits easily in 32 characters.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, end);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

namespace {

// Strict parse: the whole text must be consumed, so "12x", " 12" and "" all fail as an int. On
// failure out is left as it was.
bool ParseText(const std::string& text, ArgKind kind, Value& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    switch (kind) {
        case ArgKind::Bool:
            if (text == "true" || text == "1")
                out = true;
            else if (text == "false" || text == "0")
                out = false;
            else
                return false;
            return true;
        case ArgKind::Int: {
            int i = 0;
            auto [p, ec] = std::from_chars(first, last, i);
            if (ec != std::errc() || p != last) return false;
            out = i;
            return true;
        }
        case ArgKind::Float: {
            float f = 0;
            auto [p, ec] = std::from_chars(first, last, f);
            if (ec != std::errc() || p != last) return false;
            out = f;
            return true;
        }
        case ArgKind::String:
            out = text;
            return true;
        case ArgKind::None:
            out = std::monostate{};
            return true;
    }
    return false;
}

}  // namespace

// Text is parsed, while other values pass through a double, which holds each int and float
// exactly. An empty value counts as 0, so it becomes false, 0 or 0.0, but as text it becomes "".
// The error is set only when the result is false.
bool ConvertValue(const Value& in, ArgKind kind, Value& out, std::string& error) {
    if (kind == ArgKind::None) {
        out = std::monostate{};
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&in)) {
        if (ParseText(*text, kind, out)) return true;
        // Parsing to String cannot fail, so the last branch can only mean a float.
        error = "cannot read \"" + *text + "\" as " +
                (kind == ArgKind::Bool  ? "a bool"
                 : kind == ArgKind::Int ? "an int"
                                        : "a float");
        return false;
    }
    double number = 0;
    if (std::holds_alternative<bool>(in))
        number = std::get<bool>(in) ? 1 : 0;
    else if (std::holds_alternative<int>(in))
        number = std::get<int>(in);
    else if (std::holds_alternative<float>(in))
        number = std::get<float>(in);
    switch (kind) {
        case ArgKind::Bool:
            out = number != 0;
            break;
        case ArgKind::Int: {
            // Converting a double an int cannot hold is undefined; say so instead.
            const double whole = std::trunc(number);
            // The negated form also catches nan, for which both comparisons are false. Truncation
            // goes towards zero, so 3.9 gives 3 and -3.9 gives -3.
            if (!(whole >= std::numeric_limits<int>::min() &&
                  whole <= std::numeric_limits<int>::max())) {
                error = FormatValue(in) + " does not fit an int";
                return false;
            }
            out = static_cast<int>(whole);
            break;
        }
        case ArgKind::Float:
            out = static_cast<float>(number);
            break;
        case ArgKind::String:
            // Formats the original value rather than number, so a bool reads "true" and not "1".
            out = FormatValue(in);
            break;
        case ArgKind::None:
            break;
    }
    return true;
}

// The pointer leads into the vector, and adding entries can move them, so keep it only once the
// table is complete.
const Operation* ClassInfo::FindOperation(std::string_view name) const {
    for (const Operation& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

// Appends copies without looking for duplicates. Call it before publishing the class's own
// operations: Add replaces only entries already present, and a base entry appended later would be
// hidden behind the derived one.
ClassInfo& ClassInfo::Inherit(const ClassInfo& base) {
    operations_.insert(operations_.end(), base.operations_.begin(), base.operations_.end());
    fields_.insert(fields_.end(), base.fields_.begin(), base.fields_.end());
    return *this;
}

ClassInfo& ClassInfo::Add(Operation op) {
    // A later entry of the same name (a derived class's) replaces the inherited one.
    for (Operation& existing : operations_) {
        if (existing.name == op.name) {
            existing = std::move(op);
            return *this;
        }
    }
    operations_.push_back(std::move(op));
    return *this;
}

// True means the operation was called; it says nothing about what the operation did.
bool ClassInfo::Invoke(Component& target, std::string_view opName, const Value& arg) const {
    const Operation* op = FindOperation(opName);
    if (!op) {
        LogError(name_ + " has no operation " + std::string(opName));
        return false;
    }
    Value converted;
    std::string error;
    // The stored thunk reads the argument with std::get, which throws on a different kind, so
    // conversion has to come first.
    if (!ConvertValue(arg, op->arg, converted, error)) {
        LogError(name_ + "." + op->name + ": " + error);
        return false;
    }
    op->invoke(target, converted);
    return true;
}

}  // namespace engine
