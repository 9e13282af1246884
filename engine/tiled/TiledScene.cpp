/*
 * Turns a Tiled map file into live objects in a World. A scene name is first resolved to a .tmj
 * path; the map is then loaded and walked layer by layer in file order, tile layers becoming grid
 * objects and object layers becoming templated or empty objects. Custom properties pass through
 * one conversion to JSON, which feeds both the scene-wide values and the template overrides. One
 * SceneBuilder collects the objects, and its Finish call must come last. The enabled
 * SceneProperties component is reachable through a file-level pointer.
 */
#include "engine/tiled/TiledScene.hpp"

#include <cstdio>
#include <utility>

#include "engine/core/Assets.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "engine/tiled/Tilemap.hpp"
#include "engine/tiled/TilemapCollider2D.hpp"
#include "engine/tiled/TilemapRenderer.hpp"

namespace engine {

namespace {
// The most recently enabled SceneProperties, or null. It doesn't own the component.
SceneProperties* gCurrent = nullptr;

// Switches on the declared type, not on the JSON value, because colours, files and plain strings
// are all held as text. Object references come out as their numeric id, and file paths as written,
// without resolving them.
nlohmann::json PropertyValue(const TiledProperty& p) {
    switch (p.type) {
    case TiledPropertyType::Int: return p.AsInt();
    case TiledPropertyType::Float: return p.AsFloat();
    case TiledPropertyType::Bool: return p.AsBool();
    case TiledPropertyType::Object: return p.AsInt();
    case TiledPropertyType::Color: {
        // The editor writes #aarrggbb; fields read #rrggbbaa.
        Color c = p.AsColor();
        // Clamping first keeps each channel within 0 to 255, so it prints as exactly two hex
        // digits and the text always fits the buffer. "#80ff0000" in the editor, a
        // half-transparent red, comes out as "#ff000080".
        auto b = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
        return std::string(buf);
    }
    case TiledPropertyType::File:
    case TiledPropertyType::String: return p.AsString();
    }
    return nullptr;
}

// The project must be loaded before its layer names can be looked up. A negative index means the
// name is unknown, which is reported at the caller's place in the map rather than passed on as a
// layer.
int LayerByName(const std::string& name, const std::string& file, const std::string& place) {
    Project::EnsureLoaded();
    int i = Project::LayerIndex(name);
    if (i < 0) throw LoadError(file, place, "unknown physics layer \"" + name + "\"");
    return i;
}
} // namespace

SceneProperties* SceneProperties::Current() { return gCurrent; }
void SceneProperties::OnEnable() { gCurrent = this; }
// Clears the pointer only if it is still this component's. If B was enabled after A, disabling A
// leaves B current; disabling B leaves none, even if A is still enabled.
void SceneProperties::OnDisable() {
    if (gCurrent == this) gCurrent = nullptr;
}
// Whole numbers count too, so a map property typed int can be read as a float. A missing name or a
// value of another kind gives the fallback instead of an error.
float SceneProperties::GetFloat(std::string_view name, float fallback) const {
    auto it = values.find(std::string(name));
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}
// A fractional value is cut toward zero: 2.7 reads as 2.
int SceneProperties::GetInt(std::string_view name, int fallback) const {
    auto it = values.find(std::string(name));
    return it != values.end() && it->is_number() ? it->get<int>() : fallback;
}
// Strict about the kind: a number such as 1 is not taken for true and gives the fallback.
bool SceneProperties::GetBool(std::string_view name, bool fallback) const {
    auto it = values.find(std::string(name));
    return it != values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string SceneProperties::GetString(std::string_view name, std::string_view fallback) const {
    auto it = values.find(std::string(name));
    return it != values.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}
SB_COMPONENT(SceneProperties) {}

// The assets folder wins over extraDirs, which are tried in order, and the first regular file
// found is returned. Any name containing ".." finds nothing, even one like "a..b". File system
// errors go into ec, so an unreadable folder counts as a miss and doesn't throw.
std::filesystem::path FindSceneFile(std::string_view name, const std::vector<std::filesystem::path>& extraDirs) {
    if (name.empty() || name.find("..") != std::string_view::npos) return {};
    std::error_code ec;
    auto inAssets = AssetsDir() / "scenes" / (std::string(name) + ".tmj");
    if (std::filesystem::is_regular_file(inAssets, ec)) return inAssets;
    for (auto& d : extraDirs) {
        auto p = d / (std::string(name) + ".tmj");
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

void BuildTiledScene(World& world, const std::filesystem::path& file) {
    TiledMap map = LoadTiledMap(file);
    const std::string fileName = file.filename().string();
    SceneBuilder b(world, file.string(), world.ActiveSceneId());

    Object* scene = b.AddEmpty("Scene", nullptr);
    auto* props = scene->AddComponent<SceneProperties>();
    // If a property name occurs twice, the later one replaces the earlier.
    for (auto& p : map.properties.items) props->values[p.name] = PropertyValue(p);

    // One copy of the tilesets is shared by the tilemaps of this scene; shared ownership lets it
    // outlive the local map.
    auto tilesets = std::make_shared<std::vector<TiledTileset>>(map.tilesets);
    for (auto& layer : map.layers) {
        if (auto* tl = std::get_if<TiledTileLayer>(&layer)) {
            std::string place = "layer '" + tl->name + "'";
            Object* o = b.AddEmpty(tl->name, nullptr);
            TileGrid grid = TileGrid::FromLayer(map, *tl);
            o->SetPosition(Vec3(grid.Origin(), 0));
            auto* tm = o->AddComponent<Tilemap>();
            tm->Setup(grid, tilesets);
            auto tag = tl->properties.GetString("tag");
            if (!tag.empty()) o->SetTag(tag);
            // Only the renderer depends on visibility. A hidden layer with a "physicsLayer" still
            // gets its collider below, which allows invisible walls.
            if (tl->visible) {
                auto* r = o->AddComponent<TilemapRenderer>();
                r->SetSortingLayerName(tl->properties.GetString("sortingLayer", "Tiles"));
                // The type is checked first because AsInt throws on a value that isn't an integer.
                // A property of another type is ignored and the renderer's default stays.
                if (auto* so = tl->properties.Find("sortingOrder"); so && so->type == TiledPropertyType::Int)
                    r->sortingOrder = static_cast<int>(so->AsInt());
                r->color = r->color.WithAlpha(tl->opacity);
                // Pairs each property name with the renderer field it fills, so the three optional
                // tile ids share one check and keep their defaults when absent.
                for (auto [name, field] : {std::pair{"belowTile", &r->belowTile}, std::pair{"pitTopTile", &r->pitTopTile},
                                           std::pair{"pitTile", &r->pitTile}})
                    if (auto* id = tl->properties.Find(name); id && id->type == TiledPropertyType::Int)
                        *field = static_cast<int>(id->AsInt());
            }
            auto physics = tl->properties.GetString("physicsLayer");
            if (!physics.empty()) {
                o->SetLayer(LayerByName(physics, file.string(), place));
                auto* col = o->AddComponent<TilemapCollider2D>();
                // Looked up even if the layer has no one-way tiles, so a project lacking the
                // default "OneWay" layer fails here for any tile layer with a "physicsLayer".
                col->oneWayLayer = LayerByName(tl->properties.GetString("oneWayLayer", "OneWay"), file.string(), place);
                col->isTrigger = tl->properties.GetBool("isTrigger");
                // Build runs after the object's layer and the collider's fields are set. A
                // LoadError passes through unchanged, while other standard exceptions are wrapped
                // so that the message names the map and the layer.
                try {
                    col->Build();
                } catch (const LoadError&) {
                    throw;
                } catch (const std::exception& e) {
                    throw LoadError(file.string(), place, e.what());
                }
            }
        } else if (auto* ol = std::get_if<TiledObjectLayer>(&layer)) {
            for (auto& obj : ol->objects) {
                std::string place = "object " + std::to_string(obj.id);
                nlohmann::json overrides = nlohmann::json::object();
                std::string tag, layerName;
                std::optional<bool> active;
                // The three reserved names are taken out only when their type matches. A "tag"
                // written as an int, for example, falls through to the overrides like an ordinary
                // field value.
                for (auto& p : obj.properties.items) {
                    if (p.name == "tag" && p.type == TiledPropertyType::String) tag = p.AsString();
                    else if (p.name == "layer" && p.type == TiledPropertyType::String) layerName = p.AsString();
                    else if (p.name == "active" && p.type == TiledPropertyType::Bool) active = p.AsBool();
                    else overrides[p.name] = PropertyValue(p);
                }
                Object* o = nullptr;
                if (obj.type.empty()) {
                    // Without a template there are no component fields to set. The reserved
                    // properties were taken out above, so an untyped marker may still have a tag,
                    // layer or active flag.
                    if (!overrides.empty())
                        throw LoadError(file.string(), place, "an object without a type cannot take properties");
                    o = b.AddEmpty(obj.name.empty() ? "Object" + std::to_string(obj.id) : obj.name, nullptr);
                    // AddEmpty isn't given the Tiled id, so it is recorded by hand; the templated
                    // branch hands the id to Add instead.
                    b.TiledIds()[obj.id] = o;
                } else {
                    std::string tmpl = "templates/" + obj.type + ".json";
                    if (!Templates::Exists(tmpl))
                        throw LoadError(file.string(), place, "no template \"" + tmpl + "\" for type \"" + obj.type + "\"");
                    nlohmann::json def = {{"template", tmpl}};
                    if (!obj.name.empty()) def["name"] = obj.name;
                    o = b.Add(def, nullptr, overrides.empty() ? nullptr : &overrides, obj.id);
                }
                // Only x and y come from the map; z stays as the template set it. Likewise, a zero
                // rotation in the map leaves the template's own rotation alone.
                o->SetPosition(Vec3(obj.anchor, o->LocalPosition().z));
                if (obj.worldRotation != 0) o->SetLocalRotation(obj.worldRotation);
                if (!tag.empty()) o->SetTag(tag);
                if (!layerName.empty()) o->SetLayer(LayerByName(layerName, file.string(), place));
                if (active) SceneBuilder::SetActiveSelf(o, *active);
                // Comes after the "active" property so that hiding wins: an object hidden in the
                // editor starts inactive even with active set to true.
                if (!obj.visible) SceneBuilder::SetActiveSelf(o, false);
            }
        }
    }
    // Waits until the objects of every layer exist, so that one may refer to another that stands
    // later in the file.
    b.Finish();
}

// The first callback tells whether a name is a scene, the second builds it and repeats the lookup.
// Both hold their own copy of extraDirs, since they outlive this call.
void RegisterTiledScenes(World& world, std::vector<std::filesystem::path> extraDirs) {
    world.AddSceneSource({[extraDirs](std::string_view name) { return !FindSceneFile(name, extraDirs).empty(); },
                          [extraDirs](std::string_view name, World& w) { BuildTiledScene(w, FindSceneFile(name, extraDirs)); }});
}

} // namespace engine
