#pragma once
// Where authored files live, and typed references to loaded assets (sprites, sounds, fonts,
// animator controllers) by path under the assets folder. Each asset kind registers a loader once;
// a reference loads on first use and every reference to the same path shares one copy.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/LoadError.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

/// The assets folder every loader reads: what SetAssetsDir gave (the program's --assets), else
/// SCROLLBOUND_ASSETS from the environment, else the one installed beside the program
/// (PREFIX/share/scrollbound), else the one beside the sources.
const std::filesystem::path& AssetsDir();
void SetAssetsDir(std::filesystem::path dir);

/// Strict assets: a missing or broken sprite, sound, animator controller or language table (or an
/// unknown text key) is a LoadError instead of a logged stand-in, and an authored asset path is
/// loaded as the scene is read, so the error names the file and the object. On in tests and CI
/// (SCROLLBOUND_STRICT_ASSETS=1 in the environment); a player's game keeps showing stand-ins.
bool StrictAssets();
void SetStrictAssets(bool strict);

/// Sets strict assets for a scope (a test of the stand-ins turns it off) and restores it after.
class StrictAssetsScope {
public:
    explicit StrictAssetsScope(bool strict) : old_(StrictAssets()) { SetStrictAssets(strict); }
    ~StrictAssetsScope() { SetStrictAssets(old_); }
    StrictAssetsScope(const StrictAssetsScope&) = delete;
    StrictAssetsScope& operator=(const StrictAssetsScope&) = delete;

private:
    bool old_;
};

/// Loaders call this with the error of an asset they cannot load: rethrows it in strict mode, else
/// logs it as a warning (the caller then returns its stand-in).
void AssetFailed(const LoadError& e);

template <class T> class AssetCache {
public:
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;
    static void SetLoader(Loader l) { Get().loader = std::move(l); }
    static bool HasLoader() { return bool(Get().loader); }
    /// The shared copy of the asset at `path`; null when no loader is registered. Loaders return a
    /// visible stand-in for broken files rather than null, or throw in strict mode (nothing is kept).
    static std::shared_ptr<T> Load(const std::string& path) {
        auto& g = Get();
        if (auto it = g.items.find(path); it != g.items.end()) return it->second;
        if (!g.loader) return nullptr;
        auto item = g.loader(path);
        g.items.emplace(path, item);
        return item;
    }
    static void Clear() { Get().items.clear(); }
    /// Drops the cache's copy of one asset: it lives on while others hold it, and loads anew when
    /// asked for again (long sounds that would otherwise stay decoded for the whole process).
    static void Forget(const std::string& path) { Get().items.erase(path); }
    /// Drops every asset only the cache holds (nothing in the world refers to it any more); they
    /// load anew when asked for again. Returns how many went.
    static size_t ForgetUnused() {
        return std::erase_if(Get().items, [](const auto& item) { return item.second.use_count() == 1; });
    }
    /// Calls `f(path, asset)` for every asset the cache holds.
    template <class F> static void ForEach(F&& f) {
        for (const auto& [path, item] : Get().items) f(path, *item);
    }

private:
    struct Data {
        Loader loader;
        std::unordered_map<std::string, std::shared_ptr<T>> items;
    };
    static Data& Get() {
        static Data d;
        return d;
    }
};

/// A reference to an asset by path; authored as the path string.
template <class T> struct AssetRef {
    std::string path;
    AssetRef() = default;
    AssetRef(std::string p) : path(std::move(p)) {}
    /// The asset, loaded on first use; null when the path is empty or nothing can load it.
    T* Get() const {
        if (!cache_ && !path.empty()) cache_ = AssetCache<T>::Load(path);
        return cache_.get();
    }
    std::shared_ptr<T> Shared() const {
        Get();
        return cache_;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef& o) const { return path == o.path; }

private:
    mutable std::shared_ptr<T> cache_;
};

namespace detail {
/// "object \"Name\": " for the object being filled, to name it in an asset error.
std::string AssetOwner(const LoadContext& ctx);
} // namespace detail

template <class T> struct FieldCodec<AssetRef<T>> {
    static void Read(const Json& j, AssetRef<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = AssetRef<T>();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an asset path");
        v = AssetRef<T>(j.get<std::string>());
        if (StrictAssets() && !v.empty()) {
            try {
                v.Get();
            } catch (const LoadError& e) {
                ctx.Fail(detail::AssetOwner(ctx) + e.what());
            }
        }
    }
    static Json Write(const AssetRef<T>& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};

} // namespace engine
