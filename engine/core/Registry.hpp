#pragma once
// The one registry of component types and their authored fields and methods. Every component type
// registers its name, fields and event methods once, next to its definition:
//
//   SB_COMPONENT(Spinner) {                 // inside the type's namespace, in its .cpp
//       t.Order(0);                          // execution order (lower runs earlier)
//       t.Field("speed", &Spinner::speed);   // authored in templates and scenes by this name
//       t.Method("Reverse", &Spinner::Reverse);
//   }
//
// Templates and scene objects then set fields by name; a misspelt component or field is a
// LoadError naming the file and the place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/JsonFields.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Object;
using Json = nlohmann::json;

/// Where a value is being read from; loaders fill it in, codecs use it for errors and references.
struct LoadContext {
    std::string file;                 // for error messages
    std::string context;              // what is being read, for a reader of the message (may be empty)
    std::string place;                // JSON path or object id of the value being read
    Object* self = nullptr;           // the object whose component is being filled
    Object* root = nullptr;           // root of the template or scene being built
    std::vector<std::function<void()>>* deferred = nullptr; // run once the whole tree exists
    const std::unordered_map<int, Object*>* tiledIds = nullptr;
    const std::unordered_map<const Object*, Object*>* cloneMap = nullptr;

    /// Throws "file: context (place): message", worded as every other loader words its faults.
    [[noreturn]] void Fail(const std::string& message) const {
        throw LoadError(file, JsonPlace(context, place), message);
    }
    /// Resolves an authored object reference (see ResolveObjectPath).
    Object* ResolveObject(const std::string& path) const;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
};

struct MethodInfo {
    std::string name;
    /// Calls the method; `arg` is null for methods without a parameter.
    std::function<void(Component&, const Json& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::vector<std::string> aliases;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    int executionOrder = 0;
    bool orderSet = false;
    CallbackFlags callbacks;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract or unregistered types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// A field of this type or of its registered bases.
    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
};

class Registry {
public:
    /// A registered type by name or alias; null if none.
    static const TypeInfo* Find(std::string_view name);
    /// The type info of T (an unnamed entry is made for types that never registered).
    template <class T> static TypeInfo& Of() { return OfIndex(typeid(T), CallbacksOf<T>()); }
    static TypeInfo& OfIndex(std::type_index index, CallbackFlags flags);
    static std::vector<const TypeInfo*> All();
};

// ---------------------------------------------------------------- value codecs

/// A layer mask: bit n set = layer n. Authored as a list of layer names.
struct LayerMask {
    uint32_t bits = 0;
    bool Contains(int layer) const { return (bits >> (layer & 31)) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    static LayerMask All() { return {0xffffffffu}; }
};

/// A reference to a template (prefab) file by path under assets/.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

/// Names of an enum's values, for authored enums: specialise with SB_ENUM_NAMES.
template <class E> struct EnumNames;
#define SB_ENUM_NAMES(E, ...)                                                                     \
    template <> struct engine::EnumNames<E> {                                                       \
        static constexpr const char* names[] = {__VA_ARGS__};                                        \
    }

/// Plain records with authored fields: give the type `static void Describe(engine::RecordBuilder<T>&)`
/// (and, to author one field by a bare value, `static constexpr const char* kShorthand = "field"`).
template <class R> class RecordBuilder;

template <class F, class = void> struct FieldCodec;

namespace detail {
template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<RecordBuilder<T>&>()))>> : std::true_type {};
template <class T, class = void> struct HasShorthand : std::false_type {};
template <class T> struct HasShorthand<T, std::void_t<decltype(T::kShorthand)>> : std::true_type {};
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type {};
std::string JoinPlace(const std::string& place, std::string_view key);
std::string JoinPlace(const std::string& place, size_t index);
void ReadColor(const Json& j, Color& c, LoadContext& ctx);
Json WriteColor(const Color& c);
void ReadLayerMask(const Json& j, LayerMask& m, LoadContext& ctx);
Json WriteLayerMask(const LayerMask& m);
std::string PointerToken(const Object* o);
Object* CloneTarget(const LoadContext& ctx, const Json& j, bool& handled);
} // namespace detail

template <> struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};
template <class I> struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(const Json& j, I& v, LoadContext& ctx) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if constexpr (std::is_signed_v<I>) {
                auto x = j.get<int64_t>();
                if (x < int64_t(std::numeric_limits<I>::min()) || x > int64_t(std::numeric_limits<I>::max()))
                    ctx.Fail("number out of range");
                v = static_cast<I>(x);
            } else {
                if (j.is_number_integer() && j.get<int64_t>() < 0) ctx.Fail("number out of range");
                auto x = j.get<uint64_t>();
                if (x > uint64_t(std::numeric_limits<I>::max())) ctx.Fail("number out of range");
                v = static_cast<I>(x);
            }
        } else if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<int64_t>(j.get<double>()))) {
            Read(Json(static_cast<int64_t>(j.get<double>())), v, ctx);
        } else {
            ctx.Fail("expected a whole number");
        }
    }
    static Json Write(const I& v) { return v; }
};
template <class F> struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(const Json& j, F& v, LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        v = j.get<F>();
    }
    static Json Write(const F& v) { return v; }
};
template <> struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an enum name");
        const auto& names = EnumNames<E>::names;
        for (size_t i = 0; i < std::size(names); ++i)
            if (j.get<std::string>() == names[i]) {
                v = static_cast<E>(i);
                return;
            }
        ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
    }
    static Json Write(const E& v) {
        auto i = static_cast<size_t>(v);
        const auto& names = EnumNames<E>::names;
        return i < std::size(names) ? Json(names[i]) : Json(static_cast<int>(v));
    }
};
template <> struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& v, LoadContext& ctx) {
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            v = {j[0].get<float>(), j[1].get<float>()};
        else if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
            v = {j["x"].get<float>(), j["y"].get<float>()};
        else
            ctx.Fail("expected [x, y]");
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <> struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& v, LoadContext& ctx) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
            for (auto& e : j)
                if (!e.is_number()) ctx.Fail("expected [x, y, z]");
            v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        } else {
            ctx.Fail("expected [x, y, z]");
        }
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, LoadContext& ctx) { detail::ReadColor(j, v, ctx); }
    static Json Write(const Color& v) { return detail::WriteColor(v); }
};
template <> struct FieldCodec<LayerMask> {
    static void Read(const Json& j, LayerMask& v, LoadContext& ctx) { detail::ReadLayerMask(j, v, ctx); }
    static Json Write(const LayerMask& v) { return detail::WriteLayerMask(v); }
};
template <> struct FieldCodec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
    static Json Write(const TemplateRef& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};
template <class T> struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array");
        v.clear();
        v.resize(j.size());
        auto place = ctx.place;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.place = detail::JoinPlace(place, i);
            FieldCodec<T>::Read(j[i], v[i], ctx);
        }
        ctx.place = place;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(FieldCodec<T>::Write(e));
        return out;
    }
};

/// Object references: a path ("Panel/AcceptButton") resolved once the whole tree exists.
template <class T> struct FieldCodec<Handle<T>> {
    static void Read(const Json& j, Handle<T>& v, LoadContext& ctx) {
        bool handled = false;
        if (Object* o = detail::CloneTarget(ctx, j, handled); handled) {
            v = Resolve(o);
            return;
        }
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_string() && !j.is_number_integer()) ctx.Fail("expected an object path");
        std::string path = j.is_string() ? j.get<std::string>() : "@tiled:" + std::to_string(j.get<int>());
        if (path.empty()) {
            v.Reset();
            return;
        }
        if (!ctx.deferred) ctx.Fail("object references cannot be resolved here");
        LoadContext copy = ctx;
        copy.deferred = nullptr;
        Handle<T>* target = &v;
        ctx.deferred->push_back([copy, path, target] {
            Object* o = copy.ResolveObject(path);
            if (!o) copy.Fail("no object \"" + path + "\"");
            *target = Resolve(o);
            if (!*target) copy.Fail("object \"" + path + "\" has no component of the field's type");
        });
    }
    static Json Write(const Handle<T>& v);
    static Handle<T> Resolve(Object* o);
};

/// Plain records with a Describe function.
template <class R> class RecordBuilder {
public:
    template <class F> RecordBuilder& Field(const char* name, F R::*member) {
        fields.push_back({name,
                          [member](R& r, const Json& j, LoadContext& ctx) { FieldCodec<F>::Read(j, r.*member, ctx); },
                          [member](const R& r) { return FieldCodec<F>::Write(r.*member); }});
        return *this;
    }
    struct Entry {
        std::string name;
        std::function<void(R&, const Json&, LoadContext&)> read;
        std::function<Json(const R&)> write;
    };
    std::vector<Entry> fields;
};
template <class R> const RecordBuilder<R>& RecordFields() {
    static const RecordBuilder<R> b = [] {
        RecordBuilder<R> r;
        R::Describe(r);
        return r;
    }();
    return b;
}
template <class R> struct FieldCodec<R, std::enable_if_t<detail::HasDescribe<R>::value>> {
    static void Read(const Json& j, R& v, LoadContext& ctx) {
        const auto& fields = RecordFields<R>().fields;
        // A record naming a shorthand field (static constexpr kShorthand) takes a bare value for it.
        if constexpr (detail::HasShorthand<R>::value) {
            if (!j.is_object())
                for (auto& f : fields)
                    if (f.name == R::kShorthand) return f.read(v, j, ctx);
        }
        if (!j.is_object()) ctx.Fail("expected an object");
        auto place = ctx.place;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.place = detail::JoinPlace(place, it.key());
            bool found = false;
            for (auto& f : fields)
                if (f.name == it.key()) {
                    f.read(v, it.value(), ctx);
                    found = true;
                    break;
                }
            if (!found) ctx.Fail("unknown field \"" + it.key() + "\"");
        }
        ctx.place = place;
    }
    static Json Write(const R& v) {
        Json out = Json::object();
        for (auto& f : RecordFields<R>().fields) out[f.name] = f.write(v);
        return out;
    }
};

// ---------------------------------------------------------------- UI event lists

/// One authored target of a UI event: an object, "Type.Method" registered on one of its
/// components, and an optional constant argument.
struct EventTarget {
    Handle<Object> target;
    std::string method;
    Json arg; // null: no constant argument
};
/// A list of authored targets, called in order (click, pointer down/up, value changed).
struct EventList {
    std::vector<EventTarget> targets;
    /// Calls every target; `value` is passed to targets without a constant argument (value changed).
    void Invoke(const Json& value = nullptr) const;
    bool empty() const { return targets.empty(); }
};
template <> struct FieldCodec<EventList> {
    static void Read(const Json& j, EventList& v, LoadContext& ctx);
    static Json Write(const EventList& v);
};

// ---------------------------------------------------------------- type registration

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    /// Execution order across objects: lower runs earlier in Awake, Update and LateUpdate.
    TypeBuilder& Order(int order) {
        info_.executionOrder = order;
        info_.orderSet = true;
        return *this;
    }
    /// Declares the registered base class whose fields and methods this type shares.
    template <class B> TypeBuilder& Base() {
        info_.base = &Registry::Of<B>();
        if (!info_.orderSet) info_.executionOrder = info_.base->executionOrder;
        return *this;
    }
    /// An old name that still loads (for renamed types).
    TypeBuilder& Alias(std::string name) {
        info_.aliases.push_back(std::move(name));
        return *this;
    }
    template <class C, class F> TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {name,
             [member](Component& c, const Json& j, LoadContext& ctx) {
                 FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
             },
             [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); }});
        return *this;
    }
    template <class C> TypeBuilder& Method(const char* name, void (C::*m)()) {
        info_.methods.push_back({name, [m](Component& c, const Json&) { (static_cast<T&>(c).*m)(); }});
        return *this;
    }
    template <class C, class A> TypeBuilder& Method(const char* name, void (C::*m)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods.push_back({name, [m](Component& c, const Json& j) {
                                     Arg a{};
                                     if (!j.is_null()) {
                                         LoadContext ctx;
                                         ctx.place = "argument";
                                         FieldCodec<Arg>::Read(j, a, ctx);
                                     }
                                     (static_cast<T&>(c).*m)(a);
                                 }});
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

namespace detail {
void IndexName(const TypeInfo& info);
template <class T> bool RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Of<T>();
    info.name = name;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(info);
    describe(b);
    IndexName(info);
    return true;
}
} // namespace detail

#define SB_COMPONENT(Type)                                                                        \
    static void sbDescribe_##Type(::engine::TypeBuilder<Type>& t);                                \
    [[maybe_unused]] static const bool sbRegistered_##Type =                                      \
        ::engine::detail::RegisterType<Type>(#Type, &sbDescribe_##Type);                          \
    static void sbDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

} // namespace engine

#include "engine/core/Object.hpp"

namespace engine {
template <class T> Json FieldCodec<Handle<T>>::Write(const Handle<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, Object>) return detail::PointerToken(v.Get());
    else return detail::PointerToken(&v->object());
}
template <class T> Handle<T> FieldCodec<Handle<T>>::Resolve(Object* o) {
    if (!o) return {};
    if constexpr (std::is_same_v<T, Object>) return Handle<T>(o);
    else return Handle<T>(o->GetComponent<T>());
}
} // namespace engine
