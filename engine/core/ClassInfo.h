#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;

// An argument to a named operation, or a field's value.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgKind { None, Bool, Int, Float, String };

// Text of a value as the driver and the log show it: shortest float form, true/false.
std::string FormatValue(const Value& value);

// Converts a value to the kind an operation takes. Text is parsed; a bad text gives an error.
bool ConvertValue(const Value& in, ArgKind kind, Value& out, std::string& error);

struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> invoke;  // gets a value of kind `arg`
};

struct FieldInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<Value(const Component&)> read;
    std::function<void(Component&, const Value&)> write;  // gets a value of kind `kind`
};

// The published table of a component class: its name, its operations by name (no argument,
// bool, int, float or text) and its inspectable fields. Scheduled calls, animation events,
// messages, control bindings and the automation driver all go through it.
class ClassInfo {
  public:
    explicit ClassInfo(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const std::vector<Operation>& Operations() const { return operations_; }
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const Operation* FindOperation(std::string_view name) const;
    const FieldInfo* FindField(std::string_view name) const;

    // A derived class publishes its base's table too.
    ClassInfo& Inherit(const ClassInfo& base);

    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)()) {
        return Add(std::move(name), ArgKind::None,
                   [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), ArgKind::Bool, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(std::get<bool>(v));
        });
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(int)) {
        return Add(std::move(name), ArgKind::Int, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(std::get<int>(v));
        });
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), ArgKind::Float, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(std::get<float>(v));
        });
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), ArgKind::String, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(v));
        });
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(std::string)) {
        return Add(std::move(name), ArgKind::String, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(v));
        });
    }

    template <class T, class F>
    ClassInfo& Field(std::string name, F T::*member) {
        using Stored = std::conditional_t<std::is_enum_v<F>, int, F>;
        constexpr ArgKind kind = KindOf<Stored>();
        FieldInfo field{std::move(name), kind,
                        [member](const Component& c) -> Value {
                            return static_cast<Stored>(static_cast<const T&>(c).*member);
                        },
                        [member](Component& c, const Value& v) {
                            static_cast<T&>(c).*member = static_cast<F>(std::get<Stored>(v));
                        }};
        fields_.push_back(std::move(field));
        return *this;
    }

    // Calls `op` on `target` with `arg` converted to the operation's kind. An unknown name or
    // an argument that does not convert: one log line naming class and operation; false.
    bool Invoke(Component& target, std::string_view op, const Value& arg = {}) const;

  private:
    template <class F>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<F, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<F, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<F, float>)
            return ArgKind::Float;
        else {
            static_assert(std::is_same_v<F, std::string>, "fields are bool, int, float or text");
            return ArgKind::String;
        }
    }
    ClassInfo& Add(std::string name, ArgKind arg, std::function<void(Component&, const Value&)> fn);

    std::string name_;
    std::vector<Operation> operations_;
    std::vector<FieldInfo> fields_;
};

}  // namespace engine
