/*
 * Turns JSON object nodes into live objects and live hierarchies back into nodes, and copies an
 * object by chaining the two. Building takes two passes while the lifecycle is suspended:
 * BuildNode recursively creates objects and components, records their ids and queues their fields,
 * then Build reads the queue, so a reference may name a node that comes later in the JSON. After
 * the lifecycle resumes, the surviving roots are refreshed. Serialize also takes two passes,
 * numbering before writing, so a reference can be told apart as inside or outside the copied
 * hierarchy.
 */
#include "platform/engine/HierarchyBuilder.h"

#include <fmt/format.h>

#include <unordered_map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/text/CheckedNumber.h"

namespace Platform {

namespace {
// Lives for a single Build, so ids count within one call only and two copies of the same nodes do
// not clash.
class BuildContext : public FieldContext {
public:
    std::unordered_map<long long, Object*> ids;
    // A second use of an id would silently retarget every reference to it; the first one keeps it.
    void Register(long long id, Object* obj, const std::string& where) {
        if (!ids.emplace(id, obj).second)
            Debug::LogError(fmt::format(
                "{}: id {} is already used in this template; references keep the first", where, id));
    }
    Object* Resolve(const Json& ref) override {
        if (ref.is_null()) return nullptr;
        if (ref.is_object() && ref.contains("ref") && ref["ref"].is_number_integer()) {
            const auto id = CheckedNumber::FromJson<long long>(ref["ref"]);
            // An id that does not fit a long long is treated like one that was never registered.
            auto it = id ? ids.find(*id) : ids.end();
            if (it == ids.end())
                throw FieldError(fmt::format("no object or component with id {}", ref["ref"].dump()));
            return it->second;
        }
        if (ref.is_object() && ref.contains("instance") && ref["instance"].is_number_integer()) {
            // Gone since, or an id no object ever had: an empty reference.
            const auto id = CheckedNumber::FromJson<int>(ref["instance"]);
            return id ? FindObjectByInstanceId(*id) : nullptr;
        }
        throw FieldError("expected a reference {\"ref\": id}");
    }
    // This context only serves visitors in Read mode, so it has no reference to write out.
    Json Reference(const Object*) override { return nullptr; }
};

// Resolves nothing, as it only serves writing. Serialize must fill ids for the whole hierarchy
// before the first field is written, or an inner object would be taken for an outer one.
class WriteContext : public FieldContext {
public:
    std::unordered_map<const Object*, long long> ids;
    Object* Resolve(const Json&) override { return nullptr; }
    Json Reference(const Object* obj) override {
        if (!obj) return nullptr;
        // An object numbered 3 becomes {"ref": 3}, which the build points at the new copy. An
        // object outside the hierarchy becomes {"instance": n}, which leads back to the same live
        // object.
        if (auto it = ids.find(obj); it != ids.end()) return Json{{"ref", it->second}};
        return Json{{"instance", obj->GetInstanceID()}};
    }
};

// Fields wait here until every object exists. The fields pointer leads into the caller's JSON,
// which must therefore stay alive and unchanged until Build has worked through the queue.
struct PendingFields {
    Handle<Component> component;
    const Json* fields;
    std::string where;
};

// Climbs from the object to its root, putting each name in front: C under B under A gives "A/B/C".
std::string ObjectPath(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->name() + "/" + path;
    return path;
}
}  // namespace

// The state of one Build call, shared by all levels of the recursion. It keeps a reference to the
// options, so they must outlive it.
class HierarchyBuilderImpl {
public:
    BuildContext ctx;
    std::vector<PendingFields> pending;
    const HierarchyBuilder::Options& options;
    explicit HierarchyBuilderImpl(const HierarchyBuilder::Options& o) : options(o) {}

    // Creates the object first and its children afterwards, since a child needs its parent's
    // transform. Null means the node was rejected; its siblings are still built.
    GameObject* BuildNode(const Json& node, Transform* parent, int scene, const std::string& nameSuffix,
                          int depth) {
        if (!node.is_object()) {
            Debug::LogError(fmt::format("{}: an object node must be a JSON object", options.source));
            return nullptr;
        }
        // Build starts at depth 1, so a node at depth 256 is still built and one at 257 is dropped
        // with everything below it.
        if (depth > HierarchyBuilder::kMaxObjectDepth) {
            Debug::LogError(fmt::format("{}: objects nested deeper than {} levels are left out",
                                        options.source, HierarchyBuilder::kMaxObjectDepth));
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string())
                name = it->get<std::string>();
            else
                Debug::LogError(fmt::format("{}: an object's \"name\" must be a text", options.source));
        }
        name += nameSuffix;
        std::unique_ptr<Transform> transform;
        if (auto it = node.find("transform"); it != node.end() && it->is_string()) {
            auto c = ComponentRegistry::Create(it->get<std::string>());
            if (auto* t = dynamic_cast<Transform*>(c.get())) {
                // Ownership moves to the Transform pointer only after the cast has succeeded; a
                // component of another type stays with c and is freed there.
                c.release();
                transform.reset(t);
            } else {
                Debug::LogError(fmt::format("{}: object '{}': '{}' is not a transform type", options.source,
                                            name, it->get<std::string>()));
            }
        }
        // Also the fallback after a bad "transform" entry, so the object still gets built.
        if (!transform) transform = std::make_unique<Transform>();
        GameObject* go;
        if (parent) {
            go = GameObject::CreateInternal(name, parent, std::move(transform));
        } else {
            World::SceneRecord* r = World::FindScene(scene);
            go = GameObject::CreateInternal(name, nullptr, std::move(transform));
            // CreateInternal takes no scene, so a root that landed in a different one is moved to
            // the root list of the requested scene. If that scene is not found, the root stays
            // where it was created.
            if (r && go->_scene != r->handle) {
                World::RemoveRoot(go);
                World::AddRoot(go, r->handle);
            }
        }
        std::string where = fmt::format("{}: object '{}'", options.source, ObjectPath(go));
        if (auto it = node.find("active"); it != node.end() && it->is_boolean())
            go->SetActiveSelfQuietly(it->get<bool>());
        if (auto it = node.find("tag"); it != node.end() && it->is_string())
            go->_tag = it->get<std::string>();
        if (auto it = node.find("layer"); it != node.end() && it->is_number())
            if (auto layer = CheckedNumber::FromJson<int>(*it)) go->_layer = *layer;
        if (auto it = node.find("id"); it != node.end() && it->is_number_integer())
            ctx.Register(it->get<long long>(), go, where);

        {
            // The pose needs no references to other nodes, so it is read now instead of being
            // queued. The locals start from the transform's current values, so whatever the
            // visitor leaves alone keeps its value.
            Json pose = Json::object();
            for (const char* k : {"position", "rotation", "scale"})
                if (node.contains(k)) pose[k] = node[k];
            Vector3 position = go->_transform->_localPosition, scale = go->_transform->_localScale;
            Quaternion rotation = go->_transform->_localRotation;
            FieldVisitor v(FieldVisitor::Mode::Read, pose, ctx, where);
            v.Field("position", position).Field("rotation", rotation).Field("scale", scale);
            go->_transform->_localPosition = position;
            go->_transform->_localRotation = rotation;
            go->_transform->_localScale = scale;
        }
        // Queued before the object's components and children, so the transform's own fields are
        // read first.
        if (auto it = node.find("transformFields"); it != node.end())
            pending.push_back({Handle<Component>(go->_transform), &*it, where + " (transform)"});

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                Debug::LogError(where + ": \"components\" must be a list");
            } else {
                for (const Json& cn : *it) {
                    if (!cn.is_object() || !cn.contains("type") || !cn["type"].is_string()) {
                        Debug::LogError(where + ": a component needs a \"type\"");
                        continue;
                    }
                    std::string type = cn["type"].get<std::string>();
                    auto c = ComponentRegistry::Create(type);
                    if (!c) {
                        Debug::LogError(fmt::format("{}: unknown component type '{}'", where, type));
                        continue;
                    }
                    // Adding a transform type would replace the object's transform, which has
                    // already been given its pose above.
                    if (dynamic_cast<Transform*>(c.get())) {
                        Debug::LogError(
                            fmt::format("{}: '{}' is a transform; use \"transform\"", where, type));
                        continue;
                    }
                    Component* raw = c.get();
                    // Set before the component is attached, so the flag is already right when
                    // AddComponentInternal receives it.
                    if (auto* b = dynamic_cast<Behaviour*>(raw))
                        if (auto e = cn.find("enabled"); e != cn.end() && e->is_boolean())
                            b->_enabled = e->get<bool>();
                    go->AddComponentInternal(std::move(c));
                    if (auto idIt = cn.find("id"); idIt != cn.end() && idIt->is_number_integer())
                        ctx.Register(idIt->get<long long>(), raw, where);
                    if (auto f = cn.find("fields"); f != cn.end())
                        pending.push_back(
                            {Handle<Component>(raw), &*f, fmt::format("{}: component '{}'", where, type)});
                }
            }
        }
        // The name suffix is for roots only, so children get an empty one. The scene has no effect
        // here, because a node with a parent is created under that parent.
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array())
                Debug::LogError(where + ": \"children\" must be a list");
            else
                for (const Json& child : *it) BuildNode(child, go->_transform, scene, "", depth + 1);
        }
        return go;
    }
};

// Accepts a single node or a list of nodes. Rejected nodes are missing from the result, and so are
// roots destroyed before the end, so it can be shorter than the input or empty.
std::vector<GameObject*> HierarchyBuilder::Build(const nlohmann::json& nodes, const Options& options) {
    std::vector<GameObject*> roots;
    HierarchyBuilderImpl impl(options);
    int scene = options.scene ? options.scene : World::ActiveSceneHandle();
    // Needs a matching ResumeLifecycle on each way out, which is why the catch below resumes
    // before it rethrows.
    World::SuspendLifecycle();
    try {
        if (nodes.is_array()) {
            for (const Json& n : nodes)
                if (GameObject* go = impl.BuildNode(n, options.parent, scene, options.rootNameSuffix, 1))
                    roots.push_back(go);
        } else {
            if (GameObject* go = impl.BuildNode(nodes, options.parent, scene, options.rootNameSuffix, 1))
                roots.push_back(go);
        }
        // Children hold local poses and follow their root. With several roots, each one gets the
        // same world pose.
        for (GameObject* go : roots) {
            if (options.position) go->transform()->SetPosition(*options.position);
            if (options.rotation) go->transform()->SetRotation(*options.rotation);
        }
        for (auto& p : impl.pending) {
            Component* c = p.component.Get();
            // The handle is empty if the component has been destroyed since it was queued.
            if (!c) continue;
            // The visitor works on a Json it may also write to, so it gets a copy and the caller's
            // nodes stay as they were.
            Json fields = *p.fields;
            FieldVisitor v(FieldVisitor::Mode::Read, fields, impl.ctx, p.where);
            try {
                c->VisitFields(v);
            } catch (const std::exception& e) {
                // A failure ends only this component's reading; fields set before it keep their
                // new values and the next component still gets its turn. The field's name is not
                // known here, hence the "?".
                v.ReportError("?", e.what());
            }
            v.ReportUnknownFields();
        }
    } catch (...) {
        World::ResumeLifecycle();
        throw;
    }
    World::ResumeLifecycle();
    // Refreshing can run hooks that destroy this root or another one, so the roots are held by
    // handle and looked up again before each use.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (GameObject* go = h.Get()) World::Refresh(go);
    std::vector<GameObject*> out;
    for (auto& h : handles)
        if (GameObject* go = h.Get()) out.push_back(go);
    return out;
}

// The first pass hands out the ids. A root with two components besides its transform takes 1, its
// components 2 and 3, and the next object 4. The explicit stack visits the last child first, which
// does no harm because the ids only have to be unique.
nlohmann::json HierarchyBuilder::Serialize(const GameObject& root) {
    WriteContext ctx;
    long long next = 1;
    std::vector<const GameObject*> stack{&root};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        ctx.ids[go] = next++;
        // The transform is named through its object: nodes carry no id for it.
        ctx.ids[go->transform()] = ctx.ids[go];
        for (auto& c : go->components())
            if (c.get() != go->transform()) ctx.ids[c.get()] = next++;
        for (Transform* t : go->transform()->children()) stack.push_back(t->gameObject());
    }
    // A std::function, so that the lambda can call itself for the children.
    std::function<Json(const GameObject&, int)> write = [&](const GameObject& go, int depth) {
        Json n = Json::object();
        n["name"] = go.name();
        n["id"] = ctx.ids[&go];
        n["active"] = go.activeSelf();
        n["tag"] = go.tag();
        n["layer"] = go.layer();
        Transform* t = go.transform();
        n["position"] = Json::array({t->localPosition().x, t->localPosition().y, t->localPosition().z});
        Quaternion q = t->localRotation();
        n["rotation"] = Json::array({q.x, q.y, q.z, q.w});
        n["scale"] = Json::array({t->localScale().x, t->localScale().y, t->localScale().z});
        // A plain Transform is fully described by the pose above; only a derived type needs its
        // name and fields written too.
        if (typeid(*t) != typeid(Transform)) {
            n["transform"] = ComponentRegistry::NameOf(*t);
            Json tf = Json::object();
            FieldVisitor v(FieldVisitor::Mode::Write, tf, ctx, go.name());
            t->VisitFields(v);
            n["transformFields"] = std::move(tf);
        }
        Json comps = Json::array();
        for (auto& c : go.components()) {
            if (c.get() == t || c->IsDestroying()) continue;
            std::string type = ComponentRegistry::NameOf(*c);
            // Without a registered name the builder could not create the component again.
            if (type.empty()) {
                Debug::LogError(
                    fmt::format("Instantiate of '{}': component {} is not registered and is not copied",
                                go.name(), DynamicTypeName(*c)));
                continue;
            }
            Json cn = {{"type", type}, {"id", ctx.ids[c.get()]}};
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cn["enabled"] = b->enabled();
            Json fields = Json::object();
            FieldVisitor v(FieldVisitor::Mode::Write, fields, ctx, go.name());
            c->VisitFields(v);
            cn["fields"] = std::move(fields);
            comps.push_back(std::move(cn));
        }
        n["components"] = std::move(comps);
        Json children = Json::array();
        // Uses the same count as BuildNode, with the root at 1: an object at depth 256 is written,
        // but with an empty child list.
        if (depth >= kMaxObjectDepth && !t->children().empty()) {
            // A copy deeper than any builder accepts: cut here rather than outgrow the stack.
            Debug::LogError(
                fmt::format("Instantiate of '{}': objects nested deeper than {} levels are left out",
                            root.name(), kMaxObjectDepth));
        } else {
            for (Transform* child : t->children())
                if (!child->gameObject()->IsDestroying())
                    children.push_back(write(*child->gameObject(), depth + 1));
        }
        n["children"] = std::move(children);
        return n;
    };
    return write(root, 1);
}

// Object::Instantiate overloads live here, next to the builder they use.
GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    HierarchyBuilder::Options o;
    o.parent = parent;
    o.source = "Instantiate(" + original->name() + ")";
    o.rootNameSuffix = "(Clone)";
    // The pose in the options is a world pose. Take an unrotated, unscaled case: the original has
    // local x 2 under a parent at 10, so its world x is 12. Copied under a parent at 5, it stays
    // at 12 with worldPositionStays and otherwise lands at 7, since the local pose is what gets
    // copied.
    if (parent && worldPositionStays) {
        o.position = original->transform()->position();
        o.rotation = original->transform()->rotation();
    }
    // The temporary JSON lives until this statement ends, so the pointers queued inside Build stay
    // valid.
    auto roots = HierarchyBuilder::Build(HierarchyBuilder::Serialize(*original), o);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    HierarchyBuilder::Options o;
    o.parent = parent;
    o.source = "Instantiate(" + original->name() + ")";
    o.rootNameSuffix = "(Clone)";
    // Taken as a world pose even when there is a parent; the scale still comes from the original's
    // local scale.
    o.position = position;
    o.rotation = rotation;
    auto roots = HierarchyBuilder::Build(HierarchyBuilder::Serialize(*original), o);
    return roots.empty() ? nullptr : roots.front();
}

// The template already holds nodes, so nothing is serialized. If its root is a list, all its nodes
// are built but only the first surviving object is returned.
GameObject* Object::Instantiate(const Template& original, Transform* parent) {
    HierarchyBuilder::Options o;
    o.parent = parent;
    o.source = original.source();
    o.rootNameSuffix = "(Clone)";
    auto roots = HierarchyBuilder::Build(original.root(), o);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    HierarchyBuilder::Options o;
    o.parent = parent;
    o.source = original.source();
    o.rootNameSuffix = "(Clone)";
    // Replaces the position and rotation written in the template's root node.
    o.position = position;
    o.rotation = rotation;
    auto roots = HierarchyBuilder::Build(original.root(), o);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace Platform
