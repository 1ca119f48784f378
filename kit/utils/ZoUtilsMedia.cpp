// ZoUtils: resources, screenshots, uploads and web pictures.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "kit/core/Log.h"
#include "kit/utils/ZoUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Png.h"
#include "platform/text/Guid.h"
#include "platform/ui/Sprite.h"

namespace Async = Platform::Async;

namespace {

// Not owned: nothing here deletes it, so a client set here must outlive the requests sent through
// it. Null means the platform's shared client is used.
Platform::HttpClient* gClient = nullptr;

// A client that was set is returned as it is; only the shared one is attached to the frame loop,
// and that on each call that falls back to it.
Platform::HttpClient& Client() {
    if (gClient) return *gClient;
    auto& shared = Platform::HttpClient::Shared();
    shared.AttachToFrameLoop();
    return shared;
}

std::string RectText(const Platform::Rect& r) {
    char buf[128];
    // A very large float printed with %.2f takes some forty characters, so four of them can exceed
    // the buffer; snprintf then cuts the text and still ends it with a null.
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
    return buf;
}

// The address without its query or user part, for the log: those may carry tokens.
std::string LoggableAddress(const std::string& address) {
    // The query goes first, so that an @ or a slash inside it cannot mislead the searches below.
    // With neither mark, npos makes substr keep the whole text.
    std::string out = address.substr(0, address.find_first_of("?#"));
    const size_t scheme = out.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t at = out.find('@', hostStart);
    const size_t slash = out.find('/', hostStart);
    // Only an @ before the first slash ends a user part; a later one belongs to the path and
    // stays. For example u:p@h/a?k=1 becomes h/a.
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
        out.erase(hostStart, at + 1 - hostStart);
    return out;
}

// A file name that cannot break out of its form header.
std::string SafeFormName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != '"' && c != '\r' && c != '\n' && c != '\\' && c != '/') out += c;
    // A name made up only of dropped characters ends up empty and gets the fixed one; a/b"c
    // becomes abc.
    return out.empty() ? "screenshot" : out;
}

// One HTTP exchange awaited from a routine; a routine stopped mid-way cancels its request.
struct PendingRequest {
    // Held by both the request object and the client's callback, so a response that arrives after
    // the routine's frame is gone still writes to live memory.
    struct State {
        bool done = false;
        Platform::HttpResponse response;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    Platform::HttpClient* client = nullptr;
    int id = 0;

    // Meant for one call per object, as there is room for one id. The client is remembered so that
    // a cancel reaches the one that took the request, even if SetHttpClient has changed it since.
    void Send(Platform::HttpRequest request) {
        client = &Client();
        auto st = state;
        // The callback captures the shared state and not this, which may be destroyed first. It
        // sets done after the response is stored, because the waiting routine reads the response
        // once done is true.
        id = client->Send(std::move(request), [st](const Platform::HttpResponse& r) {
            st->response = r;
            st->done = true;
        });
    }
    ~PendingRequest() {
        // Also runs when a suspended routine's frame is destroyed, which is how stopping the
        // routine reaches the client. After a finished exchange, or with nothing sent, there is
        // nothing to cancel.
        if (client && !state->done) client->Cancel(id);
    }
};

}  // namespace

void ZoUtils::SetHttpClient(Platform::HttpClient* client) {
    gClient = client;
}

// A path that is not located or a picture that does not load gives null with no log line from
// here; only an exception is logged.
ZoUtils::Texture ZoUtils::LoadTexture(const std::string& path) {
    try {
        auto file = Platform::Resources::Locate(path, {".png"});
        if (!file) return nullptr;
        auto image = Platform::Png::Load(*file);
        if (!image) return nullptr;
        return std::make_shared<const Platform::Image>(std::move(*image));
    } catch (const std::exception& e) {
        Game::Log::Error("Cannot load texture " + path + "with error " + e.what());
        return nullptr;
    }
}

std::optional<std::string> ZoUtils::LoadTextAsset(const std::string& path) {
    try {
        return Platform::Resources::LoadText(path);
    } catch (const std::exception& e) {
        Game::Log::Error("Cannot load text asset " + path + "with error " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const Platform::Template> ZoUtils::LoadPrefab(const std::string& path) {
    try {
        auto prefab = Platform::Resources::LoadTemplate(path);
        // A null result is logged as well as an exception, so callers such as LoadSceneObject can
        // return null without a message of their own.
        if (!prefab) Game::Log::Error("Cannot load prefab " + path);
        return prefab;
    } catch (const std::exception& e) {
        Game::Log::Error("Cannot load prefab " + path + "with error " + e.what());
        return nullptr;
    }
}

Platform::GameObject* ZoUtils::LoadSceneObject(const std::string& path) {
    return LoadSceneObject(nullptr, path);
}

Platform::GameObject* ZoUtils::LoadSceneObject(Platform::Transform* parent, const std::string& path) {
    auto prefab = LoadPrefab(path);
    if (!prefab) return nullptr;
    Platform::GameObject* go =
        Platform::Object::Instantiate(*prefab, Platform::Vector3{}, Platform::Quaternion::identity());
    if (!go) return nullptr;
    Place(go, parent, true);
    return go;
}

// The parameters are taken by value because the routine's frame must own them while it is
// suspended; a reference could outlive the caller's string.
Async::Routine ZoUtils::LoadPrefabAsync(std::string path,
                                        std::function<void(std::shared_ptr<const Platform::Template>)> done) {
    Platform::ResourceRequestPtr request =
        Platform::Resources::LoadAsync(path, Platform::ResourceKind::Template);
    while (!request->isDone()) co_await Async::NextFrame();
    // Whatever template the finished request holds is handed on unchecked, so the callback should
    // be ready for null.
    if (done) done(request->asset().templ);
}

ZoUtils::SpritePtr ZoUtils::GetSkillIcon(int id) {
    return Platform::UI::Sprite::Load("UI/SkillIcon/" + std::to_string(id));
}

bool ZoUtils::SaveToFile(const Texture& texture, const std::string& fileName) {
    if (!texture) return false;
    // The name is one file inside the data folder, never a path out of it.
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string::npos || fileName == "." ||
        fileName == ".." || fileName.find('\0') != std::string::npos) {
        Game::Log::Error("SaveToFile: refused file name " + fileName);
        return false;
    }
    // The extension is added in every case: a fileName of shot.png is saved as shot.png.png.
    const std::filesystem::path path =
        std::filesystem::path(Platform::Application::persistentDataPath()) / (fileName + ".png");
    if (!Platform::Png::Save(*texture, path)) return false;
    Game::Log::Info("Finish save file to " + path.string());
    return true;
}

// Waits one second and then for the end of the frame before it reads the renderer's last frame.
// Every failure inside the try block is logged and reaches the callback as a null texture.
Async::Routine ZoUtils::TakeScreenShotToTexture(Platform::Rect rect, std::function<void(Texture)> done) {
    co_await Async::WaitForSeconds(1.0f);
    co_await Async::EndOfFrame();
    Texture texture;
    try {
        Platform::IRenderer* renderer = Platform::IRenderer::Current();
        if (!renderer) throw std::runtime_error("no renderer to capture");
        const Platform::Image& frame = renderer->LastFrame();
        // The casts drop the fraction, so a width of 99.9 captures 99 columns and one of 0.5
        // becomes 0 and is refused.
        const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
        if (w <= 0 || h <= 0) throw std::runtime_error("empty capture rectangle " + RectText(rect));
        Platform::Image shot(w, h);
        Game::Log::Info("Capture rec " + RectText(rect));
        const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
        // Screen rows count from the bottom, the frame's from the top.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Both rows are flipped, so the picture comes out upright. With a frame 1080 high,
                // y0 = 100 and h = 50, y = 0 reads frame row 979 into shot row 49, and y = 49
                // reads row 930 into row 0.
                Platform::Color32 c = frame.At(x0 + x, frame.Height() - 1 - (y0 + y));
                // The copy is made fully opaque, whatever alpha the frame held.
                c.a = 255;
                shot.Set(x, h - 1 - y, c);
            }
        texture = std::make_shared<const Platform::Image>(std::move(shot));
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("TakeScreenShotToTexture ERROR ") + e.what());
        texture = nullptr;
    }
    // Called outside the try block, so an exception from the callback is not mistaken for a failed
    // capture.
    if (done) done(texture);
}

Async::Routine ZoUtils::TakeScreenShotAndUpload(Platform::MonoBehaviour* host, Platform::Rect rect,
                                                std::string name, std::string serverAddress,
                                                std::function<void(bool)> done) {
    Game::Log::Info("TakeScreenShotAndUpload");
    // Shared with the callback, because the capture runs as a routine of its own and may still
    // deliver its texture after this one has been stopped.
    auto shot = std::make_shared<Texture>();
    std::function<void(Texture)> keep = [shot](Texture t) { *shot = std::move(t); };
    Async::Coroutine capture = host->StartCoroutine(TakeScreenShotToTexture(rect, keep));
    co_await capture;
    if (!*shot) {
        if (done) done(false);
        co_return;
    }
    Game::Log::Info("Finished TakeScreenShotAndUpload");
    // True means that the picture was taken. The upload starts only after this call and gets no
    // callback, so its result shows up in the log alone.
    if (done) done(true);
    host->StartCoroutine(UploadToServer(*shot, name, serverAddress, nullptr));
}

// Builds two parts, the frame number and the PNG. Each opens with a delimiter line and has a blank
// line between its headers and its content.
ZoUtils::MultipartForm ZoUtils::BuildUploadForm(int frameCount, const std::string& fileName,
                                                const std::vector<uint8_t>& png) {
    MultipartForm form;
    form.boundary = "----moorvale" + Platform::Guid::RandomHex(16);
    // Delimiters in the body are the boundary with two more hyphens in front, while the request
    // header carries it bare. For a boundary B the parts start with --B and the form ends with
    // --B--.
    const std::string dash = "--" + form.boundary;
    std::string& b = form.body;
    b += dash + "\r\nContent-Disposition: form-data; name=\"frameCount\"\r\n\r\n" +
         std::to_string(frameCount) + "\r\n";
    b += dash + "\r\nContent-Disposition: form-data; name=\"fileUpload\"; filename=\"" +
         SafeFormName(fileName) + ".png\"\r\nContent-Type: image/png\r\n\r\n";
    // Appended by range, so zero bytes in the picture do not end the string early.
    b.append(png.begin(), png.end());
    // The leading line break belongs to the delimiter and not to the picture's bytes.
    b += "\r\n" + dash + "--\r\n";
    return form;
}

Async::Routine ZoUtils::UploadToServer(Texture texture, std::string name, std::string serverAddress,
                                       std::function<void(bool)> done) {
    if (serverAddress.empty()) {
        Game::Log::Warning("Screenshot upload skipped: no upload address is set");
        if (done) done(false);
        co_return;
    }
    // A missing texture becomes an empty buffer, so it shares the failure path below with an
    // encoding that yields nothing.
    const std::vector<uint8_t> png = texture ? Platform::Png::Encode(*texture) : std::vector<uint8_t>{};
    if (png.empty()) {
        Game::Log::Error("Error upload Screenshot:no picture to send");
        if (done) done(false);
        co_return;
    }
    Game::Log::Info("Start upload to " + LoggableAddress(serverAddress));
    MultipartForm form = BuildUploadForm(Platform::Time::frameCount(), name, png);
    Platform::HttpRequest request;
    request.method = "POST";
    request.url = serverAddress;
    request.headers = {{"Content-Type", "multipart/form-data; boundary=" + form.boundary}};
    // Only the body is moved out; the boundary was already copied into the header above.
    request.body = std::move(form.body);
    request.timeoutSeconds = 30.0;
    // Lives in the routine's frame across the wait, so stopping the routine there destroys it and
    // cancels the upload.
    PendingRequest pending;
    pending.Send(std::move(request));
    auto state = pending.state;
    Async::WaitUntil finished([state] { return state->done; });
    co_await finished;
    const Platform::HttpResponse& r = state->response;
    if (!r.Ok()) {
        Game::Log::Error("Error upload Screenshot:" + (r.errorMessage.empty()
                                                           ? std::string(Platform::ToString(r.error))
                                                           : r.errorMessage));
        if (done) done(false);
        co_return;
    }
    if (done) done(true);
    Game::Log::Info("Upload image result");
}

// Only connection errors and timeouts are retried, at once and without a pause, so nine timeouts
// of 10 seconds take about 90 seconds. Any other answer ends the routine: the callback gets the
// picture, or null if the request failed or the body is not a readable PNG.
Async::Routine ZoUtils::LoadImageWWW(std::string address, std::function<void(Texture)> done) {
    constexpr int kAttempts = 9;
    if (address.empty()) {
        Game::Log::Warning("LoadImageWWW: no address");
        if (done) done(nullptr);
        co_return;
    }
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        PendingRequest pending;
        Platform::HttpRequest request;
        request.url = address;
        request.timeoutSeconds = 10.0;
        pending.Send(std::move(request));
        auto state = pending.state;
        Async::WaitUntil finished([state] { return state->done; });
        co_await finished;
        const Platform::HttpResponse& r = state->response;
        const bool networkError =
            r.error == Platform::HttpErrorKind::Connection || r.error == Platform::HttpErrorKind::Timeout;
        // Leaving this pass destroys its PendingRequest, which is already done and so cancels
        // nothing; the next pass sends a fresh one.
        if (networkError) continue;
        Texture texture;
        if (r.Ok()) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(r.body.data());
            if (auto image = Platform::Png::Decode({bytes, r.body.size()}))
                texture = std::make_shared<const Platform::Image>(std::move(*image));
        }
        if (done) done(texture);
        co_return;
    }
    // Reached only when every attempt ended in a network error.
    if (done) done(nullptr);
}

ZoUtils::SpritePtr ZoUtils::ConvertToSprite(const Texture& texture) {
    if (!texture) return nullptr;
    return Platform::UI::Sprite::Create("Sprite", texture);
}
