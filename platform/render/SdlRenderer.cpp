/*
 * Create() opens the window, its GL context and the renderer, and each frame then runs BeginFrame,
 * Render and EndFrame in that order. BeginFrame drains the SDL queue into input, focus and pause
 * calls; Render draws into a framebuffer of the letterboxed size; EndFrame stretches that
 * framebuffer onto the window and swaps. Impl holds the SDL and GL objects along with the
 * minimized and drawn flags that decide whether a frame is drawn or shown. Input is mapped in
 * window points, drawing in drawable pixels, and the two differ on HiDPI displays.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlFramebuffer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SoftwareRasteriser.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

// The smaller of the two ratios wins, so the whole logical screen fits and the spare room is split
// evenly. A 540x960 screen in a 1080x1080 window gets min(2, 1.125) = 1.125, x = (1080 - 607.5) /
// 2 = 236.25 and y = 0. A size of zero or less returns the default box, with no offset and scale
// 1, which keeps the divisions here and in ToScreen valid.
Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
    Letterbox b;
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return b;
    b.scale = std::min(static_cast<float>(windowWidth) / logicalWidth,
                       static_cast<float>(windowHeight) / logicalHeight);
    b.x = (windowWidth - logicalWidth * b.scale) * 0.5f;
    b.y = (windowHeight - logicalHeight * b.scale) * 0.5f;
    return b;
}

// Undoes Fit and flips y, since window y grows downwards and logical y upwards. In the 1080x1080
// example the window point (540, 540) becomes (303.75 / 1.125, 960 - 540 / 1.125) = (270, 480),
// the middle of the screen. Points on the black bars are not clamped: they come out below zero or
// beyond the logical size.
Vector2 Letterbox::ToScreen(float windowX, float windowY, int logicalHeight) const {
    const float s = scale > 1e-6f ? scale : 1.0f;
    return {(windowX - x) / s, logicalHeight - (windowY - y) / s};
}

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> gl;
    std::unique_ptr<GlFramebuffer> frame;
    bool minimized = false;
    bool drawn = false;

    ~Impl() {
        // Teardown runs in reverse order of creation: GL objects, context, window, video
        // subsystem. Leaving frame and gl to the implicit member destruction would release them
        // after their context was gone.
        if (context) {
            // The GPU objects go with their context current.
            SDL_GL_MakeCurrent(window, context);
            frame.reset();
            gl.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_StopTextInput();
            SDL_DestroyWindow(window);
        }
        // The window pointer also records that Impl owns one reference to the video subsystem.
        // When no window was created, Create() has already given that reference back, so quitting
        // here as well would release it twice.
        if (window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last one out shuts SDL down whole (its session-bus link included).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
    }
    // Uses the window size in points, not the drawable size, because SDL reports mouse positions
    // in points.
    Letterbox WindowBox() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Letterbox::Fit(w, h, Screen::width(), Screen::height());
    }
};

namespace {
// Samples per pixel of the window's frame: smooth edges on roofs, people and rotated UI.
constexpr int kWindowSamples = 4;

// Keys outside this list give None, which BeginFrame drops. The Android back key shares Escape.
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

// SDL numbers the buttons left 1, middle 2, right 3, while the engine's input gets left 0, right
// 1, middle 2. Extra buttons keep their SDL number, so the first side button stays 4.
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

float SdlRenderer::IconDensity(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return 1.0f;
    // The frame is the logical screen scaled to fit the drawable (letterboxed).
    const float scale = std::min(static_cast<float>(drawableWidth) / kLogicalWidth,
                                 static_cast<float>(drawableHeight) / kLogicalHeight);
    // The floor of 1 keeps icons at their own size in a small window and the ceiling of 3 bounds
    // their memory. With a 540x960 logical screen, a 1080x1920 drawable gives 2 and a 270x480 one
    // gives 1 instead of 0.5.
    return std::clamp(scale, 1.0f, 3.0f);
}

void SdlRenderer::FitToArea(int& width, int& height, int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0) return;
    // Room for the title bar and borders the window manager adds.
    const float room = 0.95f;
    // One factor for both sides keeps the shape, and the 1.0 in the list means a window is shrunk
    // but not enlarged. For 540x960 in a 1366x728 area the height decides: 728 * 0.95 / 960 is
    // about 0.72, giving 389x692.
    const float k = std::min({1.0f, areaWidth * room / width, areaHeight * room / height});
    width = std::max(1, static_cast<int>(std::lround(width * k)));
    height = std::max(1, static_cast<int>(std::lround(height * k)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const WindowOptions& options, std::string* glError) {
    // Must precede the GL context, because the software driver reads the thread count from the
    // environment when it starts.
    SoftwareRasteriser::CapThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("[Window] No window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // For faults after the window has opened. Returning null drops r, whose Impl destructor then
    // closes whatever exists so far. glError is filled only on this path, which lets the caller
    // tell a GL fault from having no window at all.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlRenderer> {
        Debug::LogError("[Window] " + what);
        if (glError) *glError = what;
        return nullptr;
    };
    // SDL applies these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off-screen, then shown
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::clamp(options.width, 64, Image::kMaxSide),
        h = std::clamp(options.height, 64, Image::kMaxSide);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable;
    // Skipped for fullscreen, where the desktop size applies. If the usable bounds cannot be read,
    // the asked size and SDL's centring stand.
    if (!options.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A portrait window taller than a laptop screen would start above its top edge.
        FitToArea(w, h, usable.w, usable.h);
        // The usable area may start away from the display's origin, for example below a panel, so
        // its own offset is added. With usable.y = 40, a height of 728 and a window of 692, y is
        // 40 + 18 = 58.
        x = usable.x + (usable.w - w) / 2;
        y = usable.y + (usable.h - h) / 2;
    }
    r->_impl->window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!r->_impl->window) {
        Debug::LogError(std::string("[Window] The window could not be opened: ") + SDL_GetError());
        // Without a window the Impl destructor leaves the subsystem alone, so the reference taken
        // above is returned here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    r->_impl->context = SDL_GL_CreateContext(r->_impl->window);
    if (!r->_impl->context)
        return fail(
            std::string("No OpenGL 3.3 core context for the window (Mesa's libgl1-mesa-dri is needed): ") +
            SDL_GetError());
    if (SDL_GL_MakeCurrent(r->_impl->window, r->_impl->context) != 0)
        return fail(std::string("The window's OpenGL context could not be made current: ") + SDL_GetError());
    std::string error;
    // Needs the context made current just above, since creating the renderer already issues GL
    // calls.
    r->_impl->gl = GlRenderer::Create(error);
    if (!r->_impl->gl) return fail("The OpenGL renderer could not start: " + error);
    r->_impl->frame = std::make_unique<GlFramebuffer>();
    // Draw at the display's rate.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    SDL_SetWindowMinimumSize(r->_impl->window, 135, 240);
    // Typed text arrives as composed UTF-8 (dead keys and input methods included).
    SDL_StartTextInput();
    Screen::SetResolution(kLogicalWidth, kLogicalHeight, options.fullscreen);
    // Icons drawn from vector sources are rasterised for the pixels they will cover.
    int drawW = 0, drawH = 0;
    // The drawable size counts real pixels, which on HiDPI exceed the window's points; the window
    // size would give icons too coarse for the display.
    SDL_GL_GetDrawableSize(r->_impl->window, &drawW, &drawH);
    SpriteLoader::SetDensity(IconDensity(drawW, drawH));
    SDL_DisplayMode mode;
    // SDL reports a refresh rate of 0 when it does not know it; the Screen value is then left as
    // it was.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(r->_impl->window), &mode) == 0 &&
        mode.refresh_rate > 0)
        Screen::SetRefreshRate({static_cast<unsigned>(mode.refresh_rate), 1});
    Debug::Log("[Window] Opened " + std::to_string(w) + "x" + std::to_string(h) + " (" +
               SDL_GetCurrentVideoDriver() + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
               ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
    return r;
}

void SdlRenderer::BeginFrame() {
    // The box and the window size are taken once, before the queue is drained, so every position
    // in this batch is converted with the same geometry.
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
                        // The release of a held button or finger may go to another window once
                        // focus is lost. Cancelling first means no touch is still held when the
                        // focus notice goes out.
                        Input::CancelAllTouches();
                        Application::SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs the notices: one pause per minimise, and one resume even
                        // when both RESTORED and SHOWN arrive. A SHOWN event at start-up finds the
                        // flag clear and sends nothing.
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
                // SDL also reports touches as mouse events under this id. The finger events below
                // already feed them, so letting these through would count one tap twice.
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
                // Finger positions arrive as fractions of the window, from 0 to 1, and are scaled
                // to window points before the letterbox is undone. At 0.5 in a window 1080 wide, x
                // is 540.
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
                    // Runs for repeated key-downs too, so holding Backspace keeps deleting; the
                    // engine's key state below ignores repeats.
                    if (MapEditKey(e.key.keysym.sym, edit)) UI::EventSystem::current().KeyPress(edit);
                }
                // Escape stays the back key as well, whether or not a text field took it.
                if (!e.key.repeat) {
                    // Only real presses and releases get here, so a held key is fed as one down
                    // and later one up.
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
    // A minimised window keeps its last frame and statistics.
    if (_impl->minimized) return;
    auto& im = *_impl;
    // Another context, such as the off-screen one, may have been made current since the last
    // frame.
    SDL_GL_MakeCurrent(im.window, im.context);
    int outW = 0, outH = 0;
    SDL_GL_GetDrawableSize(im.window, &outW, &outH);
    const Letterbox px = Letterbox::Fit(outW, outH, Screen::width(), Screen::height());
    // The frame has the window's own pixel density: one frame pixel per drawable pixel.
    const float scale = std::clamp(px.scale, 0.05f, static_cast<float>(Image::kMaxSide) / Screen::height());
    // Rounding with a minimum of 1 keeps the framebuffer from having an empty side. A 1080x1920
    // drawable and a 540x960 screen give scale 2 and a 1080x1920 frame; the clamp above keeps the
    // height within Image::kMaxSide.
    const int w = std::max(1, static_cast<int>(std::lround(Screen::width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(Screen::height() * scale)));
    if (!im.frame->Resize(w, h, kWindowSamples)) return;
    im.frame->Bind();
    _stats = im.gl->Draw(w, h);
    im.drawn = true;
    // Marks the copy in _frame as stale; LastFrame() fetches the new pixels only if someone asks.
    _frameRead = false;
}

void SdlRenderer::EndFrame() {
    auto& im = *_impl;
    // Nothing is shown until Render() has completed a frame at least once.
    if (im.minimized || !im.drawn) return;
    SDL_GL_MakeCurrent(im.window, im.context);
    int outW = 0, outH = 0;
    SDL_GL_GetDrawableSize(im.window, &outW, &outH);
    const Letterbox px = Letterbox::Fit(outW, outH, Screen::width(), Screen::height());
    // Corners are rounded the same way as the frame's size, so at an unclamped scale the blit is
    // one to one: 236.25 becomes 236, the width 607.5 becomes 608, and x1 is 844. The top-down y
    // offset serves GL's bottom-up window as well, because the picture is centred and both bars
    // are equal apart from rounding.
    const int x0 = static_cast<int>(std::lround(px.x)), y0 = static_cast<int>(std::lround(px.y));
    const int x1 = x0 + static_cast<int>(std::lround(Screen::width() * px.scale));
    const int y1 = y0 + static_cast<int>(std::lround(Screen::height() * px.scale));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor left on by drawing would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, outW, outH);
    glClearColor(0, 0, 0, 1);
    // Clears the whole drawable, since the blit does not cover the bars and a back buffer's
    // contents are undefined after a swap.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, im.frame->Resolved());
    // Linear filtering matters when the sizes differ, as when the window was resized after
    // Render() or the scale was clamped.
    glBlitFramebuffer(0, 0, im.frame->width(), im.frame->height(), x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    SDL_GL_SwapWindow(im.window);
}

const Image& SdlRenderer::LastFrame() {
    auto& im = *_impl;
    // Reading back makes the CPU wait for the GPU, so it happens at most once per rendered frame.
    // Before the first frame the result is the default-constructed Image. The reference is to a
    // member that a later call may overwrite.
    if (!_frameRead && im.drawn) {
        SDL_GL_MakeCurrent(im.window, im.context);
        im.frame->ReadInto(_frame);
        _frameRead = true;
    }
    return _frame;
}

}  // namespace Platform
