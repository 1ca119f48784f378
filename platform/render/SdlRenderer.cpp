#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    Letterbox b;
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return b;
    b.scale = std::min(static_cast<float>(windowWidth) / logicalWidth,
                       static_cast<float>(windowHeight) / logicalHeight);
    b.x = (windowWidth - logicalWidth * b.scale) * 0.5f;
    b.y = (windowHeight - logicalHeight * b.scale) * 0.5f;
    return b;
}

Vector2 Letterbox::ToScreen(float windowX, float windowY, int logicalHeight) const {
    const float s = scale > 1e-6f ? scale : 1.0f;
    return {(windowX - x) / s, logicalHeight - (windowY - y) / s};
}

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    bool minimized = false;

    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) {
            SDL_StopTextInput();
            SDL_DestroyWindow(window);
        }
        if (window || renderer) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last one out shuts SDL down whole (its session-bus link included).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
    }
    Letterbox WindowBox() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Letterbox::Fit(w, h, Screen::width(), Screen::height());
    }
};

namespace {
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_c:
            return KeyCode::C;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Editing keys for the text field being typed into; held keys repeat, as in any text box.
bool MapEditKey(SDL_Keycode key, UI::EditKey& out) {
    switch (key) {
        case SDLK_BACKSPACE:
            out = UI::EditKey::Backspace;
            return true;
        case SDLK_DELETE:
            out = UI::EditKey::Delete;
            return true;
        case SDLK_LEFT:
            out = UI::EditKey::Left;
            return true;
        case SDLK_RIGHT:
            out = UI::EditKey::Right;
            return true;
        case SDLK_HOME:
            out = UI::EditKey::Home;
            return true;
        case SDLK_END:
            out = UI::EditKey::End;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = UI::EditKey::Return;
            return true;
        case SDLK_ESCAPE:
            out = UI::EditKey::Escape;
            return true;
        default:
            return false;
    }
}

int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return b;
    }
}
}  // namespace

SdlRenderer::SdlRenderer() : _impl(std::make_unique<Impl>()) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("[Window] No window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = std::clamp(options.width, 64, Image::kMaxSide),
              h = std::clamp(options.height, 64, Image::kMaxSide);
    r->_impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!r->_impl->window) {
        Debug::LogError(std::string("[Window] The window could not be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    r->_impl->renderer = SDL_CreateRenderer(r->_impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->_impl->renderer)
        r->_impl->renderer = SDL_CreateRenderer(r->_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->_impl->renderer) {
        Debug::LogError(std::string("[Window] No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(r->_impl->window, 135, 240);
    // Typed text arrives as composed UTF-8 (dead keys and input methods included).
    SDL_StartTextInput();
    Screen::SetResolution(kLogicalWidth, kLogicalHeight, options.fullscreen);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(r->_impl->window), &mode) == 0 &&
        mode.refresh_rate > 0)
        Screen::SetRefreshRate({static_cast<unsigned>(mode.refresh_rate), 1});
    Debug::Log("[Window] Opened " + std::to_string(w) + "x" + std::to_string(h) + " (" +
               SDL_GetCurrentVideoDriver() + ")");
    return r;
}

void SdlRenderer::BeginFrame() {
    const Letterbox box = _impl->WindowBox();
    const int lh = Screen::height();
    int winW = 0, winH = 0;
    SDL_GetWindowSize(_impl->window, &winW, &winH);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        _closeRequested = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Input::CancelAllTouches();
                        Application::SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!_impl->minimized) {
                            _impl->minimized = true;
                            Application::SendPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (_impl->minimized) {
                            _impl->minimized = false;
                            Application::SendPause(false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::FeedMouseMove(
                        box.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), lh));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    Input::FeedMouseButton(
                        MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                        box.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), lh));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 p = box.ToScreen(e.tfinger.x * winW, e.tfinger.y * winH, lh);
                const long long id = static_cast<long long>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN)
                    Input::FeedFingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    Input::FeedFingerMove(id, p);
                else
                    Input::FeedFingerUp(id, p);
                break;
            }
            case SDL_TEXTINPUT:
                UI::EventSystem::current().TextInput(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.type == SDL_KEYDOWN) {
                    UI::EditKey edit;
                    if (MapEditKey(e.key.keysym.sym, edit)) UI::EventSystem::current().KeyPress(edit);
                }
                // Escape stays the back key as well, whether or not a text field took it.
                if (!e.key.repeat) {
                    const KeyCode k = MapKey(e.key.keysym.sym);
                    if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
                }
                break;
            default:
                break;
        }
    }
}

void SdlRenderer::Render() {
    if (_impl->minimized) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &outW, &outH);
    const Letterbox px = Letterbox::Fit(outW, outH, Screen::width(), Screen::height());
    // Draw at the window's pixel density (sharp on HiDPI) as far as the frame budget allows.
    const float density = std::max(px.scale, 0.25f);
    const float scale = std::clamp(_governor.ScaleFor(density), 0.25f, DrawScaleGovernor::kMaxScale);
    const int w = std::max(1, static_cast<int>(std::lround(Screen::width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(Screen::height() * scale)));
    if (_frame.Width() != w || _frame.Height() != h) _frame = Image(w, h, {0, 0, 0, 255});
    const auto start = std::chrono::steady_clock::now();
    _stats = _scene.Draw(_frame);
    const float before = _governor.cap();
    _governor.Report(
        density, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (_governor.cap() != before)
        Debug::Log("[Window] Drawing scale cap now " + std::to_string(_governor.cap()) + " (density " +
                   std::to_string(density) + ")");
}

void SdlRenderer::EndFrame() {
    if (_impl->minimized || _frame.Empty()) return;
    auto& im = *_impl;
    if (!im.texture || im.textureW != _frame.Width() || im.textureH != _frame.Height()) {
        if (im.texture) SDL_DestroyTexture(im.texture);
        im.texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                       _frame.Width(), _frame.Height());
        if (!im.texture) {
            Debug::LogError(std::string("[Window] No frame texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_NONE);
        im.textureW = _frame.Width();
        im.textureH = _frame.Height();
    }
    SDL_UpdateTexture(im.texture, nullptr, _frame.Data(), _frame.Width() * 4);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(im.renderer, &outW, &outH);
    const Letterbox px = Letterbox::Fit(outW, outH, Screen::width(), Screen::height());
    SDL_Rect dst{static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)),
                 static_cast<int>(std::lround(Screen::width() * px.scale)),
                 static_cast<int>(std::lround(Screen::height() * px.scale))};
    SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
    SDL_RenderClear(im.renderer);
    SDL_RenderCopy(im.renderer, im.texture, nullptr, &dst);
    SDL_RenderPresent(im.renderer);
}

}  // namespace Platform
