/*
 * Builds scene objects from JSON definitions in two phases, so that nothing is activated while
 * objects are still incomplete. Add and AddEmpty create objects in the world, and Build recurses
 * through templates and children while ApplyComponents fills in component fields. Work that a
 * field reader cannot do yet can be queued in deferred_, which all calls on one builder share
 * along with tiledIds_. Finish comes last: it runs that queue once every object exists, then
 * activates the collected roots in one batch.
 */
#include "engine/core/SceneBuilder.hpp"

#include "engine/core/JsonFields.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/World.hpp"

namespace engine {

SceneBuilder::SceneBuilder(World& world, std::string file, int scene) : world_(world), file_(std::move(file)), scene_(scene) {}

Object* SceneBuilder::AddEmpty(std::string name, Object* parent) {
    Object* o = world_.NewObject(std::move(name), parent, scene_);
    // Only parentless objects are listed here, so Finish reaches an empty child through its
    // parent.
    if (!parent) roots_.push_back(o);
    return o;
}

Object* SceneBuilder::Add(const Json& def, Object* parent, const Json* overrides, int tiledId) {
    currentRoot_ = nullptr;
    Object* o = Build(def, parent, file_, "");
    // An instance made under a live parent is activated by Finish like a top-level one.
    roots_.push_back(o);
    // The id is recorded only after Build returns, so a reference by id to this object or a later
    // one has to wait for the deferred queue.
    if (tiledId >= 0) tiledIds_[tiledId] = o;
    // Overrides come last and therefore win over both the definition and its template.
    if (overrides) ApplyOverrides(o, *overrides, tiledId >= 0 ? "object " + std::to_string(tiledId) : "overrides");
    return o;
}

// Builds one object and its subtree. A template is built first as an ordinary object, then this
// definition is laid over it, so keys missing here keep the template's values. The file and place
// arguments serve error messages only.
Object* SceneBuilder::Build(const Json& def, Object* parent, const std::string& file, const std::string& place) {
    JsonFields f(file, def, place);
    f.AllowOnly({"version", "template", "name", "tag", "layer", "active", "position", "rotation", "scale",
                 "components", "children", "comment"});
    Object* o = nullptr;
    size_t baseCount = 0; // components made by a base template
    if (const Json* tmpl = f.Find("template")) {
        if (!tmpl->is_string()) f.Fail(f.PathOf("template"), "expected a template path");
        auto path = tmpl->get<std::string>();
        if (!Templates::Exists(path)) f.Fail(f.PathOf("template"), "no template \"" + path + "\"");
        // The depth rises only while a template is being built, so siblings using templates do not
        // add up. Without this limit a template that includes itself would recurse until the stack
        // ran out.
        if (++depth_ > 16) f.Fail(f.PathOf("template"), "templates nest too deeply (a template includes itself?)");
        Object* savedRoot = currentRoot_;
        if (!currentRoot_) currentRoot_ = nullptr;
        // The place restarts at the empty string because errors inside the template are reported
        // against its own file.
        o = Build(Templates::Get(path), parent, path, "");
        currentRoot_ = savedRoot;
        --depth_;
        // Counted before this definition's own list is applied, so ApplyComponents can tell
        // inherited components from those it adds.
        baseCount = o->components_.size();
    } else {
        // A name of the wrong type is refused just below, with its place.
        const auto name = def.find("name");
        o = world_.NewObject(name != def.end() && name->is_string() ? name->get<std::string>() : "Object", parent,
                             scene_);
    }
    if (!currentRoot_) currentRoot_ = o;
    f.Read("name", o->name_);
    f.Read("tag", o->tag_);
    if (const Json* l = f.Find("layer")) {
        if (l->is_string()) {
            Project::EnsureLoaded();
            int i = Project::LayerIndex(l->get<std::string>());
            if (i < 0) f.Fail(f.PathOf("layer"), "unknown layer \"" + l->get<std::string>() + "\"");
            // Names need the project's layer table, hence the load above. A whole number from 0 to
            // 31 is taken as the index directly, without a lookup.
            o->layer_ = i;
        } else if (l->is_number_integer() && l->get<int>() >= 0 && l->get<int>() < 32) {
            o->layer_ = l->get<int>();
        } else {
            f.Fail(f.PathOf("layer"), "expected a layer name");
        }
    }
    // Sets the flag only; Finish works out what is really active.
    f.Read("active", o->activeSelf_);
    LoadContext ctx;
    ctx.file = file;
    if (def.contains("position")) {
        ctx.place = place + "/position";
        FieldCodec<Vec3>::Read(def["position"], o->localPos_, ctx);
    }
    if (def.contains("rotation")) {
        ctx.place = place + "/rotation";
        FieldCodec<float>::Read(def["rotation"], o->localRot_, ctx);
    }
    if (def.contains("scale")) {
        ctx.place = place + "/scale";
        FieldCodec<Vec2>::Read(def["scale"], o->localScale_, ctx);
    }
    o->MarkDirty();
    if (def.contains("components")) ApplyComponents(o, def["components"], file, place + "/components", baseCount);
    if (const Json* children = f.FindArray("children")) {
        const Json& ch = *children;
        Object* savedRoot = currentRoot_;
        for (size_t i = 0; i < ch.size(); ++i) {
            // Children are always new objects, added beside those the template made and never
            // merged with them by name. Places grow with the nesting, as in
            // "/children/0/components/1".
            Build(ch[i], o, file, place + "/children/" + std::to_string(i));
            currentRoot_ = savedRoot;
        }
    }
    return o;
}

void SceneBuilder::ApplyComponents(Object* o, const Json& list, const std::string& file, const std::string& place,
                                   size_t baseCount) {
    if (!list.is_array()) throw LoadError(file, place, "expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        auto cplace = place + "/" + std::to_string(i);
        auto& def = list[i];
        if (!def.is_object() || !def.contains("type") || !def["type"].is_string())
            throw LoadError(file, cplace, "expected {\"type\": \"ComponentName\", ...}");
        auto typeName = def["type"].get<std::string>();
        const TypeInfo* type = Registry::Find(typeName);
        if (!type) throw LoadError(file, cplace + "/type", "unknown component \"" + typeName + "\"");
        if (!type->create) throw LoadError(file, cplace + "/type", "component \"" + typeName + "\" cannot be created");
        // The k-th component of a type in this list takes over the k-th one of that type that the
        // base template made; further ones are added (an object may carry several of a type).
        Component* c = nullptr;
        // Example: the template made A, A and the list is A, B, A. For the last entry seen is 1;
        // the first A lowers it to 0 and the second is taken. Had the template made one A, none
        // would match and a new one would be created.
        int seen = 0;
        for (size_t k = 0; k < i; ++k)
            if (list[k].is_object() && list[k].value("type", std::string()) == typeName) ++seen;
        for (size_t k = 0; k < baseCount && k < o->components_.size(); ++k)
            if (o->components_[k]->type_ == type && seen-- == 0) {
                c = o->components_[k].get();
                break;
            }
        if (!c) {
            auto made = type->create();
            c = made.get();
            o->AttachComponent(std::move(made), type);
        }
        LoadContext ctx;
        ctx.file = file;
        ctx.self = o;
        ctx.root = currentRoot_ ? currentRoot_ : o;
        ctx.deferred = &deferred_;
        ctx.tiledIds = &tiledIds_;
        // Only the listed keys are written, so a component taken over from the template keeps its
        // other values.
        for (auto it = def.begin(); it != def.end(); ++it) {
            if (it.key() == "type") continue;
            ctx.place = cplace + "/" + it.key();
            // Handled before the field lookup, so a component's own field called "enabled" would
            // never be reached from here.
            if (it.key() == "enabled") {
                if (!it->is_boolean()) ctx.Fail("expected true or false");
                c->enabled_ = it->get<bool>();
                continue;
            }
            const FieldInfo* f = type->FindField(it.key());
            if (!f) ctx.Fail("unknown field \"" + it.key() + "\" of " + typeName);
            f->read(*c, *it, ctx);
        }
    }
}

// Sets component fields of this one object, not of its children. A key is either "field" or
// "Type.field", split at the first dot: "Light.size" gives type "Light" and field "size".
void SceneBuilder::ApplyOverrides(Object* o, const Json& overrides, const std::string& place) {
    if (!overrides.is_object()) throw LoadError(file_, place, "expected field values");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        auto dot = key.find('.');
        Component* target = nullptr;
        const FieldInfo* field = nullptr;
        std::string fieldName = dot == std::string::npos ? key : key.substr(dot + 1);
        if (dot != std::string::npos) {
            const TypeInfo* type = Registry::Find(key.substr(0, dot));
            if (!type) throw LoadError(file_, place + " property \"" + key + "\"", "unknown component");
            // The first component that is of the type or derives from it is chosen. The field is
            // then sought in its actual type, and later matches are not tried if it is missing.
            for (auto& c : o->components_)
                if (c->type_->IsA(*type)) {
                    target = c.get();
                    break;
                }
            if (!target) throw LoadError(file_, place + " property \"" + key + "\"", "the object has no such component");
            field = target->type_->FindField(fieldName);
        } else {
            // Without a type, the first component in order that has such a field receives the
            // value.
            for (auto& c : o->components_)
                if ((field = c->type_->FindField(fieldName))) {
                    target = c.get();
                    break;
                }
        }
        if (!field || !target) throw LoadError(file_, place + " property \"" + key + "\"", "unknown property");
        LoadContext ctx;
        ctx.file = file_;
        ctx.place = place + " property \"" + key + "\"";
        ctx.self = o;
        ctx.root = o;
        ctx.deferred = &deferred_;
        ctx.tiledIds = &tiledIds_;
        field->read(*target, *it, ctx);
    }
}

// Changes only the flag, so call it before Finish for the batch to take it into account.
void SceneBuilder::SetActiveSelf(Object* o, bool active) { o->activeSelf_ = active; }

void SceneBuilder::Finish() {
    try {
        for (auto& d : deferred_) d();
    } catch (...) {
        // A failed deferred step removes all roots, and the destruction is processed before the
        // error goes on to the caller.
        for (auto* r : roots_) world_.DestroyNow(r);
        world_.ProcessDestroys();
        throw;
    }
    deferred_.clear();
    std::vector<Component*> activated, deactivated;
    for (auto* r : roots_) {
        r->MarkDirty();
        // An object without a parent counts as having an active one. Roots are visited in the
        // order they were made, so a parent root made here is updated before an object added under
        // it reads its state.
        r->UpdateActiveInHierarchy(!r->Parent() || r->Parent()->activeInHierarchy(), activated, deactivated);
    }
    world_.ActivateBatch(activated);
}

} // namespace engine
