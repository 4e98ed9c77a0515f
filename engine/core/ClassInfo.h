#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;

// A small integer per type, handed out on first use: indexes tables by type without
// hashing the type's name.
using TypeId = uint32_t;
namespace detail {
inline TypeId NextTypeId() {
    static std::atomic<TypeId> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail
template <class T>
TypeId TypeIdOf() {
    static const TypeId id = detail::NextTypeId();
    return id;
}

// An argument to a named operation, or a field's value.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgKind { None, Bool, Int, Float, String };

// Text of a value as the driver and the log show it: shortest float form, true/false.
std::string FormatValue(const Value& value);

// Converts a value to the kind an operation takes. Text is parsed; a bad text, or a number
// an int cannot hold (nan, infinities, beyond its range), gives an error.
bool ConvertValue(const Value& in, ArgKind kind, Value& out, std::string& error);

namespace detail {
// The bytes of a pointer to member, so one entry type serves every class's table.
struct MemberBytes {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)];
};
template <class P>
MemberBytes Pack(P p) {
    static_assert(sizeof(P) <= sizeof(MemberBytes) && std::is_trivially_copyable_v<P>);
    MemberBytes m{};
    std::memcpy(m.bytes, &p, sizeof p);
    return m;
}
template <class P>
P Unpack(const MemberBytes& m) {
    P p;
    std::memcpy(&p, m.bytes, sizeof p);
    return p;
}

template <class A>
constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else {
        static_assert(std::is_same_v<A, std::string>, "bool, int, float or text");
        return ArgKind::String;
    }
}
template <class... A>
constexpr ArgKind KindOfArgs() {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    if constexpr (sizeof...(A) == 0)
        return ArgKind::None;
    else
        return KindOf<std::remove_cvref_t<A>...>();
}
// How a typed call passes its argument: text by reference, the rest by value.
template <class A>
using Param = std::conditional_t<std::is_same_v<A, std::string>, const std::string&, A>;
}  // namespace detail

// A published operation. `invoke` takes a Value (the driver, messages, scheduled calls);
// `Call` takes the argument itself, for code that resolved the operation once.
struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;

    // `v` must be of kind `arg` (ConvertValue makes it so).
    void invoke(Component& target, const Value& v) const { invoke_(fn_, target, v); }

    // Whether Call<A...> fits: none, or one of bool, int, float, std::string.
    template <class... A>
    bool Takes() const {
        return arg == detail::KindOfArgs<A...>();
    }
    // Only after Takes<A...>() held.
    template <class... A>
    void Call(Component& target, const A&... a) const {
        using Typed = void (*)(const detail::MemberBytes&, Component&, detail::Param<A>...);
        reinterpret_cast<Typed>(typed_)(fn_, target, a...);
    }

  private:
    friend class ClassInfo;
    detail::MemberBytes fn_{};
    void (*invoke_)(const detail::MemberBytes&, Component&, const Value&) = nullptr;
    void (*typed_)() = nullptr;  // the Call signature of kind `arg`, stored erased
};

// A published field. `read`/`write` go through a Value; `Address` is the member itself.
struct FieldInfo {
    std::string name;
    ArgKind kind = ArgKind::None;

    Value read(const Component& c) const { return read_(member_, c); }
    // `v` must be of kind `kind`.
    void write(Component& c, const Value& v) const { write_(member_, c, v); }

    // The member of `c` (whose table this entry is from) when it is exactly an F (an enum
    // field is its own enum type); otherwise nullptr.
    template <class F>
    F* Address(Component& c) const {
        return type_ == TypeIdOf<F>() ? static_cast<F*>(address_(member_, c)) : nullptr;
    }
    template <class F>
    const F* Address(const Component& c) const {
        return Address<F>(const_cast<Component&>(c));
    }

  private:
    friend class ClassInfo;
    detail::MemberBytes member_{};
    TypeId type_ = 0;
    void* (*address_)(const detail::MemberBytes&, Component&) = nullptr;
    Value (*read_)(const detail::MemberBytes&, const Component&) = nullptr;
    void (*write_)(const detail::MemberBytes&, Component&, const Value&) = nullptr;
};

// The published table of a component class: its name, its operations by name (no argument,
// bool, int, float or text) and its inspectable fields. Scheduled calls, animation events,
// messages, control bindings and the automation driver all go through it. Code that uses
// an entry every frame looks it up once (see BoundField and BoundOp in Bound.h); entries
// stay where they are for the life of the table.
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
        return AddOp<T>(std::move(name), fn);
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(bool)) {
        return AddOp<T, bool>(std::move(name), fn);
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(int)) {
        return AddOp<T, int>(std::move(name), fn);
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(float)) {
        return AddOp<T, float>(std::move(name), fn);
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(const std::string&)) {
        return AddOp<T, std::string>(std::move(name), fn);
    }
    template <class T>
    ClassInfo& Op(std::string name, void (T::*fn)(std::string)) {
        return AddOp<T, std::string>(std::move(name), fn);
    }

    template <class T, class F>
    ClassInfo& Field(std::string name, F T::*member) {
        using Stored = std::conditional_t<std::is_enum_v<F>, int, F>;
        using Member = F T::*;
        FieldInfo field;
        field.name = std::move(name);
        field.kind = detail::KindOf<Stored>();
        field.member_ = detail::Pack(member);
        field.type_ = TypeIdOf<F>();
        field.address_ = [](const detail::MemberBytes& m, Component& c) -> void* {
            return &(static_cast<T&>(c).*detail::Unpack<Member>(m));
        };
        field.read_ = [](const detail::MemberBytes& m, const Component& c) -> Value {
            return static_cast<Stored>(static_cast<const T&>(c).*detail::Unpack<Member>(m));
        };
        field.write_ = [](const detail::MemberBytes& m, Component& c, const Value& v) {
            static_cast<T&>(c).*detail::Unpack<Member>(m) = static_cast<F>(std::get<Stored>(v));
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    // Calls `op` on `target` with `arg` converted to the operation's kind. An unknown name or
    // an argument that does not convert: one log line naming class and operation; false.
    bool Invoke(Component& target, std::string_view op, const Value& arg = {}) const;

  private:
    template <class T, class... A, class Fn>
    ClassInfo& AddOp(std::string name, Fn fn) {
        Operation op;
        op.name = std::move(name);
        op.arg = detail::KindOfArgs<A...>();
        op.fn_ = detail::Pack(fn);
        op.invoke_ = [](const detail::MemberBytes& m, Component& c, const Value& v) {
            (void)v;
            (static_cast<T&>(c).*detail::Unpack<Fn>(m))(std::get<A>(v)...);
        };
        void (*typed)(const detail::MemberBytes&, Component&, detail::Param<A>...) =
            [](const detail::MemberBytes& m, Component& c, detail::Param<A>... a) {
                (static_cast<T&>(c).*detail::Unpack<Fn>(m))(a...);
            };
        op.typed_ = reinterpret_cast<void (*)()>(typed);
        return Add(std::move(op));
    }
    ClassInfo& Add(Operation op);

    std::string name_;
    std::vector<Operation> operations_;
    std::vector<FieldInfo> fields_;
};

}  // namespace engine
