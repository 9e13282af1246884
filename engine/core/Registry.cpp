/*
 * Keeps the process-wide table of component types, and converts authored JSON to field values and
 * back. Types enter the table through `OfIndex` and become findable by name once `IndexName` has
 * run. Object references take one of two routes: authored paths are resolved by `ResolveObject`
 * after the tree exists, while clones carry pointer tokens that `CloneTarget` maps to the copied
 * objects. Event lists join both halves, checking method names against the table on load and
 * looking them up again when invoked.
 */
#include "engine/core/Registry.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
// `byType` owns the infos on the heap, so their addresses survive a rehash. The raw pointers in
// `byName` and in `TypeInfo::base` depend on that.
struct RegistryData {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::unordered_map<std::string, TypeInfo*> byName;
};
// Built on first use because `SB_COMPONENT` registers types from static initialisers, whose order
// across source files is not fixed.
RegistryData& Data() {
    static RegistryData d;
    return d;
}
} // namespace

// Walks from the derived type towards its bases, so a field declared again in a derived type hides
// the base's field of that name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Comparing addresses is enough because `OfIndex` keeps one info per type. A type counts as being
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& d = Data();
    auto it = d.byName.find(std::string(name));
    return it == d.byName.end() ? nullptr : it->second;
}

// Makes the entry on first request, which lets a type name its base before that base has
// registered; the later registration fills in the same entry. `flags` matter only on creation, and
// the name is a placeholder until `RegisterType` sets it.
TypeInfo& Registry::OfIndex(std::type_index index, CallbackFlags flags) {
    auto& d = Data();
    auto& slot = d.byType[index];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->type = index;
        slot->name = index.name();
        slot->callbacks = flags;
    }
    return *slot;
}

// Aliases are further keys to the same info, so comparing key and name lists each type once. The
// order is that of the hash map and must not be relied on.
std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : Data().byName)
        if (v->name == k) out.push_back(v);
    return out;
}

namespace detail {
// Runs after the describe function, which is what collects the aliases. A name already in the
// index is redirected to the newer info.
void IndexName(const TypeInfo& info) {
    auto& d = Data();
    auto* mut = const_cast<TypeInfo*>(&info);
    d.byName[info.name] = mut;
    for (auto& a : info.aliases) d.byName[a] = mut;
}

std::string JoinPlace(const std::string& place, std::string_view key) { return place + "/" + std::string(key); }
std::string JoinPlace(const std::string& place, size_t index) { return place + "/" + std::to_string(index); }

void ReadColor(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        // Turns two hex digits into 0..1; the callers check the length first, so `substr` stays in
        // range. "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1.
        auto hex = [&](size_t at) -> float {
            auto part = s.substr(at, 2);
            char* end = nullptr;
            long v = std::strtol(part.c_str(), &end, 16);
            if (!end || *end) ctx.Fail("bad colour \"" + s + "\"");
            return static_cast<float>(v) / 255.0f;
        };
        if (s.size() == 7 && s[0] == '#') c = {hex(1), hex(3), hex(5), 1};
        else if (s.size() == 9 && s[0] == '#') c = {hex(1), hex(3), hex(5), hex(7)};
        else ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) ctx.Fail("expected colour components 0..1");
        // Array components are stored as given, without clamping to 0..1.
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return;
    }
    ctx.Fail("expected a colour \"#rrggbbaa\"");
}

// Clamps and rounds to 8 bits per channel, so a round trip can shift a value slightly: 0.5 becomes
// 127.5, is written as "80" and reads back as about 0.502.
Json WriteColor(const Color& c) {
    auto b = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return std::string(buf);
}

void ReadLayerMask(const Json& j, LayerMask& m, LoadContext& ctx) {
    // A number is taken as the raw bits, so -1 sets all 32.
    if (j.is_number_unsigned() || j.is_number_integer()) {
        m.bits = static_cast<uint32_t>(j.get<int64_t>());
        return;
    }
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s == "Everything") m = LayerMask::All();
        else if (s == "Nothing") m = {};
        else ReadLayerMask(Json::array({s}), m, ctx);
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names");
    // Layer names can only be looked up once the project settings are loaded. The list replaces
    // the mask's former value: names at layers 0 and 3 give 1 + 8 = 9.
    Project::EnsureLoaded();
    m.bits = 0;
    for (auto& e : j) {
        if (!e.is_string()) ctx.Fail("expected a layer name");
        int i = Project::LayerIndex(e.get<std::string>());
        if (i < 0) ctx.Fail("unknown layer \"" + e.get<std::string>() + "\"");
        m.bits |= 1u << i;
    }
}

Json WriteLayerMask(const LayerMask& m) {
    Json out = Json::array();
    for (int i = 0; i < 32; ++i)
        if (m.Contains(i)) {
            auto& n = Project::LayerName(i);
            // One set bit without a layer name turns the whole result into the raw number, since a
            // list of names would lose that bit. `ReadLayerMask` accepts both forms.
            if (n.empty()) return m.bits;
            out.push_back(n);
        }
    return out;
}

// The token is a memory address, meaningful only within this process and while the object lives.
std::string PointerToken(const Object* o) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "@ptr:%" PRIxPTR, reinterpret_cast<uintptr_t>(o));
    return buf;
}

// `handled` separates a reference that is truly null from a value that is no clone token. When it
// is false, the caller goes on to read the value as an ordinary path.
Object* CloneTarget(const LoadContext& ctx, const Json& j, bool& handled) {
    handled = false;
    if (!ctx.cloneMap) return nullptr;
    if (j.is_null()) {
        handled = true;
        return nullptr;
    }
    if (!j.is_string()) return nullptr;
    auto s = j.get<std::string>();
    if (s.rfind("@ptr:", 0) != 0) return nullptr;
    handled = true;
    auto* p = reinterpret_cast<Object*>(static_cast<uintptr_t>(std::strtoull(s.c_str() + 5, nullptr, 16)));
    auto it = ctx.cloneMap->find(p);
    // A reference to an object inside the cloned tree moves to its copy; one pointing outside
    // keeps the original object.
    return it != ctx.cloneMap->end() ? it->second : p;
}
} // namespace detail

// Tries the nearest scope first and returns the first hit: the object itself, its parents, its own
// subtree, the root, then the current world. A name found under `self` therefore hides the same
// name elsewhere.
Object* LoadContext::ResolveObject(const std::string& path) const {
    if (path.rfind("@tiled:", 0) == 0) {
        // An id that is not found ends the search here and is never tried as a name.
        if (!tiledIds) return nullptr;
        auto it = tiledIds->find(std::atoi(path.c_str() + 7));
        return it == tiledIds->end() ? nullptr : it->second;
    }
    if (path == ".") return self;
    if (path.rfind("../", 0) == 0 && self && self->Parent()) {
        // Each "../" climbs one parent and resolves the rest from there, so "../../Door" looks up
        // "Door" from the grandparent. The copy keeps `root` for the later fallbacks.
        LoadContext up = *this;
        up.self = self->Parent();
        return up.ResolveObject(path.substr(3));
    }
    if (path == ".." && self) return self->Parent();
    if (self)
        if (auto* o = self->Find(path)) return o;
    if (root) {
        if (auto* o = root->Find(path)) return o;
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        // A path may begin with the root's own name: under a root called "Panel",
        // "Panel/AcceptButton" looks up "AcceptButton".
        if (root->name() == first) return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        if (slash == std::string::npos)
            if (auto* o = root->FindDeep(path)) return o;
    }
    if (World* w = World::Current()) {
        auto slash = path.find('/');
        Object* o = w->FindByName(path.substr(0, slash), true);
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        return o;
    }
    return nullptr;
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a template path");
    v.path = j.get<std::string>();
    // Checked while reading, so a wrong path fails at load with its place. Null and an empty
    // string both mean no template.
    if (!v.path.empty() && !Templates::Exists(v.path)) ctx.Fail("no template \"" + v.path + "\"");
}

void FieldCodec<EventList>::Read(const Json& j, EventList& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of {target, method, arg}");
    v.targets.clear();
    // Sized before the loop because reading a target may defer a closure holding the address of
    // that element's handle. Growing the list before the closure runs would leave that address
    // dangling.
    v.targets.resize(j.size());
    auto place = ctx.place;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.place = detail::JoinPlace(place, i);
        auto& e = j[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string())
            ctx.Fail("expected {\"target\": path, \"method\": \"Type.Method\"}");
        auto method = e["method"].get<std::string>();
        auto dot = method.find('.');
        // Splits at the first dot; without a dot there is no type, and the entry is refused as an
        // unknown component.
        const TypeInfo* type = dot == std::string::npos ? nullptr : Registry::Find(method.substr(0, dot));
        if (!type) ctx.Fail("unknown component in method \"" + method + "\"");
        if (!type->FindMethod(method.substr(dot + 1))) ctx.Fail("unknown method \"" + method + "\"");
        v.targets[i].method = method;
        v.targets[i].arg = e.value("arg", Json());
        // Without a "target", the event goes to the object that owns the list.
        Json target = e.value("target", Json("."));
        ctx.place = detail::JoinPlace(ctx.place, "target");
        FieldCodec<Handle<Object>>::Read(target, v.targets[i].target, ctx);
    }
    ctx.place = place;
}

// Targets are written as pointer tokens rather than paths, so the result suits cloning in memory,
// not saving to disk.
Json FieldCodec<EventList>::Write(const EventList& v) {
    Json out = Json::array();
    for (auto& t : v.targets) {
        Json e = {{"target", FieldCodec<Handle<Object>>::Write(t.target)}, {"method", t.method}};
        if (!t.arg.is_null()) e["arg"] = t.arg;
        out.push_back(std::move(e));
    }
    return out;
}

void EventList::Invoke(const Json& value) const {
    for (auto& t : targets) {
        Object* o = t.target.Get();
        if (!o) continue;
        auto dot = t.method.find('.');
        const TypeInfo* type = Registry::Find(t.method.substr(0, dot));
        if (!type) continue;
        for (auto& c : o->Components()) {
            // `IsA` lets a method authored on a base type reach a derived component.
            if (c->IsDestroying() || !c->type().IsA(*type)) continue;
            // Searching from the component's own type lets a derived type's registration of the
            // same name take precedence.
            if (auto* m = c->type().FindMethod(t.method.substr(dot + 1))) {
                m->call(*c, t.arg.is_null() ? value : t.arg);
                // Only the first matching component on each target is called. Leaving the loop
                // also avoids stepping through a component list that the call may have changed.
                break;
            }
        }
    }
}

} // namespace engine
