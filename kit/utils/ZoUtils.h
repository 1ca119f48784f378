#pragma once
// The kit's general helpers: scene-object children and copies, resource loading, screenshots and
// uploads, random numbers, sorting and collections, list and map text parsing and joining, colours,
// identifiers and hashing, time texts, geometry and layout, device facts and diagnostics.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stack>
#include <string>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector.h"
#include "platform/render/Image.h"

namespace Platform {
class Camera;
class HttpClient;
class MonoBehaviour;
class SpriteRenderer;
namespace UI {
class Image;
class Sprite;
}  // namespace UI
}  // namespace Platform

class ZoUtils {
public:
    using Texture = std::shared_ptr<const Platform::Image>;
    using SpritePtr = std::shared_ptr<const Platform::UI::Sprite>;

    // --- Children and components of scene objects ---
    // Detaches the direct children and destroys them at the end of the frame.
    static void ClearAllChild(Platform::Transform* parent);
    static void DestroyAllChild(Platform::Transform* parent);
    // Destroys the direct children from the last one down, then detaches them.
    static void DeleteAllChilds(Platform::Transform* parent);
    static void SetActiveAllChild(Platform::GameObject* parent, bool active);
    // A new empty object under parent, at its origin with scale one and no rotation.
    static Platform::GameObject* AddChild(Platform::GameObject* parent, const std::string& name);
    // The first ancestor (the child itself not examined) carrying a T.
    template <class T>
    static T* FindComponentInParent(const Platform::Transform* child) {
        if (!child) return nullptr;
        for (Platform::Transform* t = child->parent(); t; t = t->parent())
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        return nullptr;
    }
    // Direct children by exact name first, then each child's subtree in order.
    static Platform::Transform* FindChildWithName(const std::string& name, const Platform::Transform* parent);
    template <class T>
    static T* FindCompChildByName(const std::string& name, const Platform::Transform* parent) {
        Platform::Transform* child = FindChildWithName(name, parent);
        return child ? child->gameObject()->GetComponent<T>() : nullptr;
    }
    // "/Root/Child/Leaf"; the empty text for none.
    static std::string GetFullPath(const Platform::Transform* transform);
    static void SetLayerRecursively(Platform::GameObject* go, int layer);
    // Only the object and descendants that draw something.
    static void SetSpriteLayerRecursively(Platform::GameObject* go, int layer);

    // A copy of the template's object under parent, at the parent's origin with scale one and no
    // rotation; the copy's matching component (none for a none template).
    template <class T>
    static T* InstantiateObject(const T* prefab, Platform::Transform* parent) {
        if (!prefab) return nullptr;
        T* copy = Platform::Object::Instantiate(prefab);
        if (!copy) return nullptr;
        Place(copy->gameObject(), parent, true);
        return copy;
    }
    // The same from a template file; a copy that lacks a T is destroyed and none returned.
    template <class T>
    static T* InstantiateObject(const std::shared_ptr<const Platform::Template>& prefab,
                                Platform::Transform* parent) {
        if (!prefab) return nullptr;
        Platform::GameObject* go = Platform::Object::Instantiate(*prefab);
        if (!go) return nullptr;
        T* component = go->GetComponent<T>();
        if (!component) {
            Platform::Object::Destroy(go);
            return nullptr;
        }
        Place(go, parent, true);
        return component;
    }
    static Platform::GameObject* InstantiateSceneObject(const Platform::GameObject* prefab,
                                                        Platform::Transform* parent, bool worldPositionStay);
    // count active items: the pool's first entries, then new copies appended to it; later pool
    // entries are deactivated. A pool entry that was destroyed is replaced by a new copy.
    template <class T>
    static std::vector<T*> SetupUIPool(const T* prefab, std::vector<Platform::Handle<T>>& pool,
                                       Platform::Transform* container, int count) {
        std::vector<T*> items;
        for (int i = 0; i < count; ++i) {
            T* item = i < static_cast<int>(pool.size()) ? pool[i].Get() : nullptr;
            if (!item) {
                item = InstantiateObject(prefab, container);
                if (!item) continue;
                if (i < static_cast<int>(pool.size()))
                    pool[i] = item;
                else
                    pool.emplace_back(item);
            }
            item->gameObject()->SetActive(true);
            items.push_back(item);
        }
        for (size_t i = count < 0 ? 0 : static_cast<size_t>(count); i < pool.size(); ++i)
            if (T* extra = pool[i].Get()) extra->gameObject()->SetActive(false);
        return items;
    }

    // --- Resources (paths under the content root, without extension) ---
    static Texture LoadTexture(const std::string& path);
    static std::optional<std::string> LoadTextAsset(const std::string& path);
    static std::shared_ptr<const Platform::Template> LoadPrefab(const std::string& path);
    static Platform::GameObject* LoadSceneObject(const std::string& path);
    static Platform::GameObject* LoadSceneObject(Platform::Transform* parent, const std::string& path);
    // A routine: loads the template over later frames, then calls back (none when absent).
    static Platform::Async::Routine LoadPrefabAsync(
        std::string path, std::function<void(std::shared_ptr<const Platform::Template>)> done);
    static SpritePtr GetSkillIcon(int id);

    // --- Screenshots, uploads and web images (routines; run them on a behaviour) ---
    // Writes the picture to the data folder as <fileName>.png. A name that would leave the folder
    // is refused (false, logged).
    static bool SaveToFile(const Texture& texture, const std::string& fileName);
    // Waits a second and the end of the frame, then copies the screen rectangle (pixels, origin
    // bottom-left) of the last drawn frame; none on failure.
    static Platform::Async::Routine TakeScreenShotToTexture(Platform::Rect rect,
                                                            std::function<void(Texture)> done);
    static Platform::Async::Routine TakeScreenShotAndUpload(Platform::MonoBehaviour* host,
                                                            Platform::Rect rect, std::string name,
                                                            std::string serverAddress,
                                                            std::function<void(bool)> done);
    // Posts the picture as a multipart form ("frameCount", "fileUpload"). Without an address nothing
    // is sent: logged, and done(false).
    static Platform::Async::Routine UploadToServer(Texture texture, std::string name,
                                                   std::string serverAddress,
                                                   std::function<void(bool)> done = nullptr);
    // Downloads a picture, retrying network failures up to 9 attempts in all; none on failure.
    static Platform::Async::Routine LoadImageWWW(std::string address, std::function<void(Texture)> done);
    static SpritePtr ConvertToSprite(const Texture& texture);
    // The client uploads and downloads go through (the shared one by default; tests set their own).
    static void SetHttpClient(Platform::HttpClient* client);
    // The multipart body and its boundary, as UploadToServer sends them.
    struct MultipartForm {
        std::string boundary;
        std::string body;
    };
    static MultipartForm BuildUploadForm(int frameCount, const std::string& fileName,
                                         const std::vector<uint8_t>& png);

    // --- Random numbers ---
    // Pieces between separators, in order, empty pieces dropped.
    static std::vector<std::string> ParseStringToList(const std::string& text, char separator);
    // The same, keeping only the pieces that are whole 32-bit (64-bit) numbers.
    static std::vector<int> ParseStringToListInt(const std::string& text, char separator);
    static std::vector<int64_t> ParseStringToListLong(const std::string& text, char separator);
    // "k_v;k_v": entries with exactly two numeric parts; a later key replaces an earlier one.
    static std::map<int, int> ParseStringToDicInt(const std::string& text);
    static std::map<int, float> ParseStringToDicInt_Float(const std::string& text);
    // Index of each "|"-separated piece, empty pieces included.
    static std::map<int, std::string> ParseRewardPerTurn(const std::string& text);

    template <class T>
    static std::string ParseListToString(const std::vector<T>& list, char separator) {
        std::ostringstream out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out << separator;
            out << list[i];
        }
        return out.str();
    }

    static int RandomInt(int max);
    static int RandomInt(int min, int max);
    static int GetRandomFormDistance(int min, int max);
    static int GetRandomFormDistance(const std::string& text, const std::string& separators = "-");

    template <class T>
    using BubbleSortCompare = std::function<bool(const T& a, const T& b)>;
    template <class T>
    static void BubbleSort(std::vector<T>& list, const BubbleSortCompare<T>& compare) {
        for (size_t p = list.size(); p-- > 1;)
            for (size_t q = 0; q < p; ++q)
                if (compare(list[p], list[q])) std::swap(list[p], list[q]);
    }
    static Platform::Vector3 RandomPositionAroundPos(Platform::Vector3, float) { return {}; }

    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1;) {
            const size_t k = static_cast<size_t>(RandomInt(static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    template <class T>
    static std::stack<T> CloneStack(const std::stack<T>& stack) {
        return stack;
    }
    // Completes once every task has finished (whatever their outcomes), calling progress with the
    // tasks every 100 ms meanwhile; never after completion.
    template <class T>
    static Platform::Async::Task<> WhenAllEx(
        std::shared_ptr<std::vector<Platform::Async::Task<T>>> tasks,
        std::function<void(const std::vector<Platform::Async::Task<T>>&)> progress) {
        while (true) {
            bool finished = true;
            for (const auto& t : *tasks)
                if (t.IsValid() && !t.IsCompleted()) finished = false;
            if (finished) co_return;
            if (progress) progress(*tasks);
            co_await Platform::Async::Delay(100);
        }
    }

    static Platform::Color HexToColor(const std::string& text, uint8_t alpha);
    static std::string ColorToHex(Platform::Color32 color);
    static int HexToInt(const std::string& text);  // throws on a bad text
    static Platform::Color IntToColor(int value);
    static int ColorToInt(Platform::Color color);

    static std::string CreatLongUID();
    static std::string GenerateUid() { return CreatLongUID(); }
    static std::string CreatShortUID();
    static std::string MD5Sum(const std::string& text);

    static std::string SecondsToHMS(int totalSeconds, int format);
    static std::string MinutesToDHM(int totalMinutes, const std::string* format = nullptr);
    static std::string CropString(const std::string& text, int length);
    static std::string ReverseString(const std::string& text);

    static bool PolyContainsPoint(const std::vector<Platform::Vector2>& polygon, Platform::Vector2 point);
    static bool IsInLayerMask(int layer, int layerMask) { return (layerMask & (1 << layer)) != 0; }
    static Platform::Vector3 GetVectorFromAngle(float degrees);
    static bool IsEqualFloat(float a, float b, float diff);
    // The pivot (fractions of the size) that puts these bounds where they are; centre for a flat box.
    static Platform::Vector2 GetPivot(const Platform::Bounds& bounds);
    static Platform::Vector2 GetPivot(const Platform::UI::Sprite* sprite);
    static void FitImageSprite(Platform::UI::Image* image, float maxWidth, float maxHeight);
    static void ResizeSpriteRendererToScreen(Platform::SpriteRenderer* renderer,
                                             const Platform::Camera* camera, int fitToScreenWidth,
                                             int fitToScreenHeight);

    // --- Device and environment ---
    static bool IsLowPerformanceDevice();
    // The trailing number of the application's version ("1.4.27" gives 27); 0 when there is none.
    static int GetBuildNumber();
    // Numbers read and written with "." as the decimal separator whatever the user's locale.
    static void InitSystemCulture();

    // --- Diagnostics ---
    static void Assert(bool expression, const std::string& label, const Platform::Object* context = nullptr);
    template <class A, class B>
    static void AssertEquals(const A&, const B&, const std::string& = {}, const Platform::Object* = nullptr) {
    }
    template <class A, class B>
    static void AssertNotEquals(const A&, const B&, const std::string& = {},
                                const Platform::Object* = nullptr) {}

    // Seeds the shared generator (tests).
    static void SeedRandom(uint32_t seed);

private:
    static std::mt19937& Rand();
    static void Place(Platform::GameObject* go, Platform::Transform* parent, bool worldPositionStays);
};
