/*
 * Runs the ZoUtils helpers in a simulated engine and checks cloning, scene search, row pooling,
 * colour and pivot arithmetic, task waiting, and pictures sent over HTTP, saved to disk or copied
 * from the screen. Time moves in the test's own steps through Frames, at about 60 frames to a
 * simulated second, and coroutines hand their results to callbacks that set local flags. The media
 * tests also start a local server that answers on its own thread, so they wait in real time as
 * well and guard what its handlers write. The colour and geometry tests are plain calls and use no
 * engine fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "kit/core/Log.h"
#include "kit/utils/RectTransformExtensions.h"
#include "kit/utils/ZoUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Paths.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalServiceHost.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Png.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Platform::GameObject;
using Platform::Transform;
using Platform::Vector3;
namespace Async = Platform::Async;

namespace {

// Carries no data: the tests need some component type to clone, pool and look up by type.
struct Marker : Platform::MonoBehaviour {};
struct Host : Platform::MonoBehaviour {};

class ZoUtilsSceneTest : public EngineTest::EngineFixture {};

TEST_F(ZoUtilsSceneTest, InstantiateObjectSitsAtTheParentsOriginWhateverTheTemplatePlacement) {
    GameObject* parent = GameObject::Create("parent");
    // Position, scale and rotation of parent and template all differ from the defaults, so a value
    // carried over from the template would show in the checks below.
    parent->transform()->SetPosition({10, 5, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* proto = GameObject::Create("Card");
    proto->transform()->SetPosition({3, 4, 5});
    proto->transform()->SetLocalScale({7, 7, 7});
    proto->transform()->SetEulerAngles({30, 0, 0});
    auto* marker = proto->AddComponent<Marker>();

    // The clone is requested through a component and comes back as the matching component on the
    // new object, hence the check that it is not the template's own marker.
    Marker* copy = ZoUtils::InstantiateObject(marker, parent->transform());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, marker);
    Transform* t = copy->transform();
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_EQ(t->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    // With a zero local offset, the parent's rotation and scale have nothing to move, so the world
    // position is the parent's (10, 5, 0). The unit local scale under a parent scaled by 2 gives
    // 2, not the template's 7.
    EXPECT_EQ(t->position(), (Vector3{10, 5, 0}));
    EXPECT_EQ(t->lossyScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(proto->transform()->position(), (Vector3{3, 4, 5})) << "the template is untouched";
    EXPECT_EQ(ZoUtils::InstantiateObject(static_cast<Marker*>(nullptr), parent->transform()), nullptr);

    // Cloning through the GameObject must reset the placement in the same way as cloning through a
    // component.
    GameObject* scene = ZoUtils::InstantiateSceneObject(proto, parent->transform(), false);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(scene->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ZoUtilsSceneTest, ChildSearchPathsAndUIPool) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* deep = GameObject::Create("Target", a->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    // A second "Target" at the same depth, under the later sibling. Neither A nor B matches, so
    // the search goes down into A's subtree first and must return the one there.
    GameObject* shallow = GameObject::Create("Target", b->transform());
    (void)shallow;
    // Breadth at the first level, then each subtree in order.
    EXPECT_EQ(ZoUtils::FindChildWithName("Target", root->transform()), deep->transform());
    EXPECT_EQ(ZoUtils::FindChildWithName("B", root->transform()), b->transform());
    EXPECT_EQ(ZoUtils::FindChildWithName("None", root->transform()), nullptr);
    EXPECT_EQ(ZoUtils::GetFullPath(deep->transform()), "/Root/A/Target");
    EXPECT_EQ(ZoUtils::GetFullPath(nullptr), "");
    root->AddComponent<Marker>();
    // The marker sits on the root, two levels above the starting point, so the lookup has to climb
    // past A, which has none.
    EXPECT_NE(ZoUtils::FindComponentInParent<Marker>(deep->transform()), nullptr);
    EXPECT_EQ(ZoUtils::FindComponentInParent<Marker>(root->transform()), nullptr)
        << "the child itself is not examined";

    // Switched off before the layer is set, so a walk that visits active children alone would
    // leave this one on its old layer.
    deep->SetActive(false);
    ZoUtils::SetLayerRecursively(root, 5);
    EXPECT_EQ(deep->layer(), 5) << "inactive ones included";

    GameObject* proto = GameObject::Create("Row");
    auto* row = proto->AddComponent<Marker>();
    // The pool holds handles and outlives each call. The returned list holds the rows in use,
    // while the pool also keeps the surplus ones for later.
    std::vector<Platform::Handle<Marker>> pool;
    auto items = ZoUtils::SetupUIPool(row, pool, b->transform(), 3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(pool.size(), 3u);
    Platform::Object::DestroyImmediate(items[1]->gameObject());  // a list entry destroyed elsewhere
    // The second pool entry now refers to a destroyed row. Asking for 2 must put a live, active
    // row in its place, so index 1 is usable again, and switch off the third row instead of
    // destroying it.
    items = ZoUtils::SetupUIPool(row, pool, b->transform(), 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NE(items[1], nullptr);
    EXPECT_TRUE(items[1]->gameObject()->activeSelf());
    EXPECT_FALSE(pool[2]->gameObject()->activeSelf());

    ZoUtils::DestroyAllChild(root->transform());
    // The count is read before another frame runs: the children must have left the parent by the
    // time the call returns. The handle is checked one frame later.
    EXPECT_EQ(root->transform()->childCount(), 0);
    Platform::Handle<GameObject> gone = a;
    Frames(1);
    EXPECT_FALSE(gone.IsAlive());
}

TEST(ZoUtilsColourTest, IntAndColourConvertBothWays) {
    struct Case {
        int value;
        Platform::Color32 color;
    };
    const Case cases[] = {
        {0x000000, {0, 0, 0}},     {0xFFFFFF, {255, 255, 255}},    {0xFF8000, {255, 128, 0}},
        {0x0080FF, {0, 128, 255}}, {0x123456, {0x12, 0x34, 0x56}}, {0x00000A, {0, 0, 10}},
    };
    // Capturing starts before the loop so that the error text for the seven-digit value at the end
    // can be found.
    EngineTest::LogCapture log;
    for (const Case& c : cases) {
        const Platform::Color color = ZoUtils::IntToColor(c.value);
        // The value is read as red, green and blue bytes from high to low: 0xFF8000 gives 255,
        // 128, 0. Comparing as Color32 avoids exact comparison of float channels.
        EXPECT_EQ(Platform::Color32(color), c.color) << std::hex << c.value;
        EXPECT_FLOAT_EQ(color.a, 1.0f);
        EXPECT_EQ(ZoUtils::ColorToInt(Platform::Color(c.color)), c.value) << std::hex << c.value;
    }
    // Channels are clamped; halves go to the even byte; alpha is ignored.
    EXPECT_EQ(ZoUtils::ColorToInt({2.0f, -1.0f, 0.5f, 0.3f}), 0xFF0080);
    // 128.5 lies between 128 and 129 and goes to 128. In the line above, a blue of 0.5 becomes
    // 127.5 and goes up to 128, which is 0x80, while red 2.0 is held at 255 and green -1.0 at 0.
    EXPECT_EQ(ZoUtils::ColorToInt({0, 0, 128.5f / 255.0f}), 128);
    // A value wider than six digits is not a colour text: white, with the errors logged.
    EXPECT_EQ(Platform::Color32(ZoUtils::IntToColor(0x1000000)), Platform::Color32(255, 255, 255));
    EXPECT_TRUE(log.Contains("#1000000"));
}

TEST(ZoUtilsGeometryTest, PivotFromBoundsAndCollections) {
    // The expected pivots follow 0.5 - centre / size on each axis. For the box below, x is 0.5 -
    // 0.5 / 2 = 0.25 and y is 0.5 + 0.5 / 2 = 0.75.
    EXPECT_EQ(ZoUtils::GetPivot(Platform::Bounds({0, 0, 0}, {2, 2, 0})), (Platform::Vector2{0.5f, 0.5f}));
    // A box whose centre sits right of and below its origin has its pivot left and above.
    EXPECT_EQ(ZoUtils::GetPivot(Platform::Bounds({0.5f, -0.5f, 0}, {2, 2, 0})),
              (Platform::Vector2{0.25f, 0.75f}));
    // Both sizes are zero here, so the division is skipped and the middle is returned, although
    // the centre is not at the origin.
    EXPECT_EQ(ZoUtils::GetPivot(Platform::Bounds({1, 1, 0}, {0, 0, 0})), (Platform::Vector2{0.5f, 0.5f}))
        << "a flat box gives no division by zero";

    std::stack<int> s;
    for (int i : {1, 2, 3}) s.push(i);
    // Cloned before the pop, so a size of 3 proves the copy is independent. A top of 3 proves the
    // order survived: moving the elements over just once would reverse them and leave 1 on top.
    std::stack<int> copy = ZoUtils::CloneStack(s);
    s.pop();
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.top(), 3);
}

TEST_F(ZoUtilsSceneTest, WhenAllExReportsProgressUntilEveryTaskFinishesWhateverTheOutcome) {
    // Completion sources let the test decide when each task ends and how.
    Async::TaskCompletionSource<int> first;
    Async::TaskCompletionSource<int> second;
    auto tasks = std::make_shared<std::vector<Async::Task<int>>>();
    tasks->push_back(first.GetTask());
    tasks->push_back(second.GetTask());
    int calls = 0;
    size_t seen = 0;
    // Captures the counters by reference, so they have to outlive the running wait.
    std::function<void(const std::vector<Async::Task<int>>&)> progress = [&](const auto& list) {
        ++calls;
        seen = list.size();
    };
    Async::Task<> all = ZoUtils::WhenAllEx<int>(tasks, progress);
    EXPECT_EQ(calls, 1) << "at once";
    EXPECT_EQ(seen, 2u);
    Frames(13);  // a little over 200 ms
    // One report at the start and two more within 13 frames, about 217 ms, which fits one report
    // every 100 ms.
    EXPECT_EQ(calls, 3);
    // A fault in one task must neither end the wait early nor be passed on. After 7 more frames,
    // about 117 ms, the wait is still open because the second task is.
    first.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    Frames(7);
    EXPECT_FALSE(all.IsCompleted());
    second.TrySetResult(4);
    // Completion is noticed at the next check and not at the moment the result is set, so the test
    // runs a little more than one interval.
    Frames(7);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_TRUE(all.IsCompletedSuccessfully());
    const int after = calls;
    Frames(30);
    EXPECT_EQ(calls, after) << "no progress after completion";
    // The combined task succeeds even though one member failed, so a caller has to look at the
    // individual tasks to learn their outcome.
    EXPECT_TRUE((*tasks)[0].IsFaulted());
    EXPECT_EQ((*tasks)[1].Result(), 4);
}

// Gives each test a data folder, an HTTP client driven by the frame loop and an object to run
// coroutines on. The server is a member but is not started here: each test registers its handlers
// first and then calls Start.
class ZoUtilsMediaTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        dir = std::filesystem::temp_directory_path() / ("zoutils_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Platform::Paths::SetDataDir(dir);
        client.AttachToFrameLoop();
        ZoUtils::SetHttpClient(&client);
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override {
        // SetUp handed over the address of a member, so it is withdrawn here, before the fixture
        // and its client are destroyed.
        ZoUtils::SetHttpClient(nullptr);
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }
    // Runs frames until done or a simulated minute passes (the server answers on its own thread).
    void RunUntil(const bool& done) {
        // done is taken by reference because a callback changes it while Frames runs. The short
        // sleep gives the server thread real time, since simulated frames pass much faster. The
        // loop may also end by running out, so callers check the flag afterwards.
        for (int i = 0; i < 3600 && !done; ++i) {
            Frames(1);
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::filesystem::path dir;
    // Declared before the client: the client (and its kept-alive connection) goes first, so the
    // server stops without waiting for it.
    Platform::LocalServiceHost server;
    Platform::HttpClient client;
    Host* host = nullptr;
};

TEST_F(ZoUtilsMediaTest, UploadPostsTheFormAndWithoutAnAddressSendsNothing) {
    // The handler runs on the server's thread while the test body reads the results, hence the
    // lock around the request and the atomic counter.
    std::mutex m;
    Platform::ServiceRequest received;
    std::atomic<int> hits{0};
    server.Handle("POST", "/upload", [&](const Platform::ServiceRequest& r) {
        std::lock_guard lock(m);
        received = r;
        ++hits;
        return Platform::ServiceResponse{200, "text/plain", "ok"};
    });
    ASSERT_TRUE(server.Start());

    auto picture = std::make_shared<const Platform::Image>(3, 2, Platform::Color32(10, 20, 30));
    bool done = false, ok = false;
    host->StartCoroutine(ZoUtils::UploadToServer(picture, "shot\"\r\nX-Evil: 1", server.BaseUrl() + "/upload",
                                                 [&](bool result) {
                                                     done = true;
                                                     ok = result;
                                                 }));
    RunUntil(done);
    ASSERT_TRUE(done);
    EXPECT_TRUE(ok);
    {
        std::lock_guard lock(m);
        EXPECT_NE(received.headers["content-type"].find("multipart/form-data; boundary="), std::string::npos);
    }
    // The form itself (the server hands parsed forms to its handler without their raw body).
    const std::vector<uint8_t> png = Platform::Png::Encode(*picture);
    // The name holds a quote and a line break, either of which would end the header field early.
    // They are dropped and the remaining text is kept, so the file name becomes shotX-Evil: 1.png
    // on a single line.
    const ZoUtils::MultipartForm form = ZoUtils::BuildUploadForm(42, "shot\"\r\nX-Evil: 1", png);
    const std::string& body = form.body;
    EXPECT_NE(body.find("name=\"frameCount\"\r\n\r\n42\r\n"), std::string::npos);
    EXPECT_NE(body.find("name=\"fileUpload\"; filename=\"shotX-Evil: 1.png\"\r\nContent-Type: image/png"),
              std::string::npos)
        << "quotes and line breaks cannot leave the header";
    EXPECT_NE(body.find(std::string(png.begin(), png.end())), std::string::npos);
    // The body must end with the closing delimiter: two dashes, the boundary, two dashes and a
    // line break, which makes the boundary's length plus 6.
    EXPECT_EQ(body.substr(body.size() - form.boundary.size() - 6), "--" + form.boundary + "--\r\n");

    done = ok = false;
    host->StartCoroutine(ZoUtils::UploadToServer(picture, "shot", "", [&](bool result) {
        done = true;
        ok = result;
    }));
    // Checked without running a frame: with an empty address the callback is called before
    // StartCoroutine returns.
    EXPECT_TRUE(done);
    EXPECT_FALSE(ok);
    EXPECT_EQ(hits.load(), 1) << "no address, nothing sent";

    // A refused connection reports failure.
    std::string closed;
    {
        // Started just to obtain an address, then destroyed at the end of the scope, so nothing is
        // listening there when the upload runs.
        Platform::LocalServiceHost gone;
        ASSERT_TRUE(gone.Start());
        closed = gone.BaseUrl() + "/upload";
    }
    done = ok = false;
    host->StartCoroutine(ZoUtils::UploadToServer(picture, "shot", closed, [&](bool result) {
        done = true;
        ok = result;
    }));
    RunUntil(done);
    EXPECT_TRUE(done);
    EXPECT_FALSE(ok);
}

TEST_F(ZoUtilsMediaTest, DownloadedPictureDecodesAndSaveToFileStaysInTheDataFolder) {
    Platform::Image image(2, 2, Platform::Color32(200, 0, 0));
    const auto png = Platform::Png::Encode(image);
    server.Handle("GET", "/pic.png", [&](const Platform::ServiceRequest&) {
        return Platform::ServiceResponse{200, "image/png", std::string(png.begin(), png.end())};
    });
    ASSERT_TRUE(server.Start());
    bool done = false;
    ZoUtils::Texture got;
    host->StartCoroutine(ZoUtils::LoadImageWWW(server.BaseUrl() + "/pic.png", [&](ZoUtils::Texture t) {
        done = true;
        got = std::move(t);
    }));
    RunUntil(done);
    // The picture is tested instead of the flag because it stays null both when the wait runs out
    // and when loading fails.
    ASSERT_TRUE(got);
    // PNG is lossless, so the decoded picture must equal the source exactly.
    EXPECT_EQ(*got, image);

    // The name is given without an extension; .png is added when saving.
    EXPECT_TRUE(ZoUtils::SaveToFile(got, "picture"));
    EXPECT_TRUE(std::filesystem::exists(dir / "picture.png"));
    EngineTest::LogCapture log;
    // Joined to the data folder, this name would land one level above it, which is where the next
    // check looks for the file.
    EXPECT_FALSE(ZoUtils::SaveToFile(got, "../escape"));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(ZoUtilsMediaTest, ScreenshotCopiesTheRectangleFromTheBottomLeftOrFailsWithoutARenderer) {
    EngineTest::LogCapture log;
    bool done = false;
    // Starts as a non-null picture, so finding null later proves that the callback delivered it.
    ZoUtils::Texture shot = std::make_shared<const Platform::Image>();
    host->StartCoroutine(ZoUtils::TakeScreenShotToTexture({0, 0, 4, 4}, [&](ZoUtils::Texture t) {
        done = true;
        shot = std::move(t);
    }));
    Frames(30);
    EXPECT_FALSE(done) << "waits a second first";
    // Together with the first 30 frames this makes 70, past the one-second wait that 30 frames do
    // not reach.
    Frames(40);
    ASSERT_TRUE(done);
    EXPECT_EQ(shot, nullptr);
    EXPECT_TRUE(log.Contains("TakeScreenShotToTexture ERROR "));

    Platform::Application::SetBackend(std::make_unique<Platform::NullRenderer>(40, 30));
    done = false;
    // The width of 10.7 is cut to 10, not rounded to 11.
    host->StartCoroutine(ZoUtils::TakeScreenShotToTexture({2, 3, 10.7f, 5}, [&](ZoUtils::Texture t) {
        done = true;
        shot = std::move(t);
    }));
    Frames(70);
    ASSERT_TRUE(done);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 10) << "whole pixels";
    EXPECT_EQ(shot->Height(), 5);
    const Platform::Image& frame = Platform::IRenderer::Current()->LastFrame();
    // The shot's bottom row is the screen's row 3 from the bottom.
    Platform::Color32 expected = frame.At(2, frame.Height() - 1 - 3);
    // The shot is opaque whatever alpha the frame holds, so the expected colour is made opaque
    // before comparing. Image rows count from the top, which makes row 4 of the 5-row shot its
    // bottom row.
    expected.a = 255;
    EXPECT_EQ(shot->At(0, 4), expected);
    EXPECT_EQ(shot->At(9, 0).a, 255);
}

TEST_F(ZoUtilsSceneTest, FitImageSpriteKeepsSmallSpritesNativeAndBoundsLargeOnes) {
    GameObject* go = GameObject::CreateWith<Platform::UI::RectTransform>("icon");
    auto* image = go->AddComponent<Platform::UI::Image>();
    // The cast holds because the object was created with a RectTransform as its transform.
    auto* rt = static_cast<Platform::UI::RectTransform*>(go->transform());
    ZoUtils::FitImageSprite(image, 50, 40);
    EXPECT_EQ(RectTransformExtensions::GetSize(rt), (Platform::Vector2{50, 40})) << "no sprite";
    image->SetSprite(Platform::UI::Sprite::Create("s", std::make_shared<const Platform::Image>(30, 20)));
    // The 30 x 20 sprite is smaller than the 50 x 40 box on both sides, so it keeps its own size.
    ZoUtils::FitImageSprite(image, 50, 40);
    EXPECT_EQ(RectTransformExtensions::GetSize(rt), (Platform::Vector2{30, 20}));
    // The height of 20 now equals the box's and is no longer smaller, so the rectangle takes the
    // full box of 50 x 20, even though the width would still fit.
    ZoUtils::FitImageSprite(image, 50, 20);
    EXPECT_EQ(RectTransformExtensions::GetSize(rt), (Platform::Vector2{50, 20}))
        << "not larger on both sides";
}

}  // namespace
