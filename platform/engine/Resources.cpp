/*
 * Turns resource paths into files under a root folder and reads them as text, templates, atlases
 * or sprite lists. LoadFrom does the work for single resources: it picks the extensions for the
 * kind and asks LocateIn, which checks the path's text first and the resolved location second.
 * Asynchronous loads post a closure to MainThread that holds the request weakly, so dropping the
 * request cancels the load; otherwise the closure stores the result and marks the request done.
 * Bundles take the same route with their own folder as the root.
 */
#include "platform/engine/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {
// Raised in ReadWhole once a file has opened. Relaxed order is enough for both counters because no
// other data is published through them.
std::atomic<std::uint64_t> g_reads{0};
std::atomic<std::uint64_t> g_unloaded{0};

// The order is the precedence: when a.txt and a.json both exist, the path "a" reads a.txt.
const std::vector<std::string>& TextExtensions() {
    static const std::vector<std::string> ext{".txt", ".json", ".tsv", ".csv", ".bytes", ".xml"};
    return ext;
}

// Binary mode keeps line endings and raw bytes as they are on disk. An empty file gives an empty
// string, not none: inserting zero characters sets the fail bit on the output stream, while the
// check below looks at the input stream.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    g_reads.fetch_add(1, std::memory_order_relaxed);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// A file that cannot be read gives none without a log here; only content that is not a JSON object
// is logged.
std::optional<nlohmann::json> ParseAtlas(const fs::path& file) {
    auto text = ReadWhole(file);
    if (!text) return std::nullopt;
    auto doc = Platform::BoundedJson::Parse(*text);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(fmt::format("Atlas '{}' is not a JSON object; ignored", file.string()));
        return std::nullopt;
    }
    return doc;
}

// Compares whole path components, not characters, so /content2/a does not count as lying under
// /content.
bool StartsWithPath(const fs::path& root, const fs::path& file) {
    auto r = root.begin(), f = file.begin();
    for (; r != root.end(); ++r, ++f) {
        // A root written with a trailing separator ends in an empty component, which would match
        // nothing in the file's path.
        if (r->empty() && std::next(r) == root.end()) return true;  // trailing separator
        if (f == file.end() || *r != *f) return false;
    }
    return true;
}
}  // namespace

bool Resources::IsSafeResourcePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second pass starts
    // at 2, the size, finds an empty part and refuses the path. For "a/b" start ends at 4 and the
    // loop stops.
    while (start <= p.size()) {
        const std::size_t end = std::min(p.find('/', start), p.size());
        const std::string_view part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

// weakly_canonical resolves links in the part of the path that exists and accepts a tail that does
// not. Any error counts as outside, and the root itself is not inside itself.
bool Resources::IsInside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    return f != r && StartsWithPath(r, f);
}

// The first extension with an existing file decides. If that file resolves outside the root the
// search ends there, without trying the remaining extensions.
std::optional<fs::path> Resources::LocateIn(const fs::path& root, std::string_view resourcePath,
                                            const std::vector<std::string>& extensions) {
    if (!IsSafeResourcePath(resourcePath)) {
        Debug::LogError(
            fmt::format("Resource path '{}' refused: it must stay inside the content folder", resourcePath));
        return std::nullopt;
    }
    for (const std::string& ext : extensions) {
        // The extension is appended to the text rather than replaced, so a dot in the name
        // survives: "a.b" with ".json" becomes a.b.json.
        fs::path file = root / (std::string(resourcePath) + ext);
        std::error_code ec;
        if (!fs::exists(file, ec)) continue;
        // A link inside the content folder may still point out of it.
        if (!IsInside(root, file)) {
            Debug::LogError(
                fmt::format("Resource path '{}' refused: it leads outside the content folder", resourcePath));
            return std::nullopt;
        }
        return file;
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::Locate(std::string_view resourcePath,
                                          const std::vector<std::string>& extensions) {
    return LocateIn(Paths::ContentDir(), resourcePath, extensions);
}

// The kind and the requested path are filled in even when nothing is found, so callers must use
// found() to tell success.
LoadedResource Resources::LoadFrom(const fs::path& root, std::string_view resourcePath, ResourceKind kind) {
    LoadedResource out;
    out.kind = kind;
    out.path = std::string(resourcePath);
    switch (kind) {
        case ResourceKind::Text:
            if (auto file = LocateIn(root, resourcePath, TextExtensions())) out.text = ReadWhole(*file);
            break;
        case ResourceKind::Template:
            if (auto file = LocateIn(root, resourcePath, {".json"})) {
                // Template::Load takes a resource path and no root, so it serves the content
                // folder only. For another root the file is read and parsed here, and its full
                // name is passed along as the source.
                if (root == Paths::ContentDir()) {
                    out.templ = Template::Load(std::string(resourcePath));
                } else if (auto text = ReadWhole(*file)) {
                    auto doc = Platform::BoundedJson::Parse(*text);
                    if (!doc.is_discarded()) out.templ = Template::FromJson(doc, file->string());
                }
            }
            break;
        case ResourceKind::Atlas:
            if (auto file = LocateIn(root, resourcePath, {".atlas"})) out.atlas = ParseAtlas(*file);
            break;
    }
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    return LoadFrom(Paths::ContentDir(), resourcePath, ResourceKind::Text).text;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view resourcePath) {
    return LoadFrom(Paths::ContentDir(), resourcePath, ResourceKind::Template).templ;
}

std::optional<nlohmann::json> Resources::LoadAtlas(std::string_view resourcePath) {
    return LoadFrom(Paths::ContentDir(), resourcePath, ResourceKind::Atlas).atlas;
}

// A picture at the exact path wins over a folder of the same name. The folder is not searched
// recursively; coin.png in Atlas/Shop gives the name "coin" and the path "Atlas/Shop/coin".
std::vector<SpriteRef> Resources::LoadAllSprites(std::string_view resourcePath) {
    std::vector<SpriteRef> out;
    const fs::path root = Paths::ContentDir();
    if (auto file = Locate(resourcePath, {".png"})) {
        out.push_back({file->stem().string(), std::string(resourcePath)});
        return out;
    }
    if (!IsSafeResourcePath(resourcePath)) return out;  // refusal already logged by Locate
    const fs::path dir = root / std::string(resourcePath);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    if (!IsInside(root, dir)) {
        Debug::LogError(
            fmt::format("Resource path '{}' refused: it leads outside the content folder", resourcePath));
        return out;
    }
    // If the folder cannot be opened, the error code form yields an end iterator and the list
    // stays empty.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
        // Each entry is checked on its own, since a link in a folder that is inside may still lead
        // out. Such entries are skipped without a log.
        if (!IsInside(root, entry.path())) continue;
        const std::string stem = entry.path().stem().string();
        out.push_back({stem, std::string(resourcePath) + "/" + stem});
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const SpriteRef& a, const SpriteRef& b) { return a.name < b.name; });
    return out;
}

ResourceRequestPtr Resources::LoadAsync(std::string_view resourcePath, ResourceKind kind) {
    auto request = std::make_shared<ResourceRequest>();
    std::weak_ptr<ResourceRequest> weak = request;
    // The path is copied into a string because the caller's view may be gone by the time the
    // closure runs.
    MainThread::Post([weak, path = std::string(resourcePath), kind] {
        auto req = weak.lock();
        if (!req) return;  // nobody waits for it any more
        req->_asset = LoadFrom(Paths::ContentDir(), path, kind);
        req->_done = true;
    });
    return request;
}

ResourceRequestPtr Resources::UnloadUnusedAssets() {
    auto request = std::make_shared<ResourceRequest>();
    std::weak_ptr<ResourceRequest> weak = request;
    // Unlike a load, the release runs even if the caller has dropped the request; only the done
    // mark depends on it.
    MainThread::Post([weak] {
        g_unloaded.fetch_add(Template::ReleaseUnused(), std::memory_order_relaxed);
        if (auto req = weak.lock()) req->_done = true;
    });
    return request;
}

std::uint64_t Resources::UnloadedAssetCount() {
    return g_unloaded.load(std::memory_order_relaxed);
}

std::uint64_t Resources::FileReadCount() {
    return g_reads.load(std::memory_order_relaxed);
}

AssetBundle::CreateRequestPtr AssetBundle::LoadFromFileAsync(std::string_view folder) {
    auto request = std::make_shared<CreateRequest>();
    std::weak_ptr<CreateRequest> weak = request;
    MainThread::Post([weak, folder = std::string(folder)] {
        auto req = weak.lock();
        if (!req) return;
        // Marked done before the checks, so each early return below leaves a finished request with
        // no bundle.
        req->isDone = true;
        const fs::path content = Paths::ContentDir();
        if (!Resources::IsSafeResourcePath(folder)) {
            Debug::LogError(
                fmt::format("Bundle path '{}' refused: it must stay inside the content folder", folder));
            return;
        }
        const fs::path dir = content / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return;
        if (!Resources::IsInside(content, dir)) {
            Debug::LogError(
                fmt::format("Bundle path '{}' refused: it leads outside the content folder", folder));
            return;
        }
        auto bundle = std::make_shared<AssetBundle>();
        bundle->_folder = folder;
        bundle->_root = dir;
        req->assetBundle = std::move(bundle);
    });
    return request;
}

ResourceRequestPtr AssetBundle::LoadAssetAsync(std::string_view name, ResourceKind kind) {
    auto request = std::make_shared<ResourceRequest>();
    std::weak_ptr<ResourceRequest> weak = request;
    if (!_loaded) {  // an unloaded bundle has nothing to give
        request->_asset.kind = kind;
        request->_done = true;
        return request;
    }
    // The root is captured by value, so the load does not need the bundle to be alive or still
    // loaded when it runs.
    MainThread::Post([weak, root = _root, name = std::string(name), kind] {
        auto req = weak.lock();
        if (!req) return;
        req->_asset = Resources::LoadFrom(root, name, kind);
        req->_done = true;
    });
    return request;
}

// Names come out relative to the bundle with forward slashes: ui/shop.json becomes "ui/shop".
// Files that differ only in extension give the same name once each.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!_loaded) return out;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(_root, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        fs::path rel = fs::relative(entry.path(), _root, ec);
        if (ec) continue;
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Only the flags change: assets already handed out stay with their holders, and later calls to
// LoadAssetAsync return finished, empty requests.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    _loaded = false;
    _unloadedObjects = unloadAllLoadedObjects;
}

}  // namespace Platform
