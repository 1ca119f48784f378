/*
 * These tests build small GLB files in memory and check what Model makes of them: the change of
 * handedness, the merging of corners, and the refusal of damaged input with a reason. They then
 * load models by name through the content folder, which one test replaces and restores along with
 * the cache. The last test walks the real Models folder, so it relies on that restoring.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Paths.h"
#include "platform/render/Model.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/render/GlbTestSupport.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;
using RenderTest::GlbTriangle;
using RenderTest::MakeGlb;

namespace {

// Seen from +z in glTF's right-handed space, counter-clockwise: its front faces +z.
const GlbTriangle kFacingPlusZ{{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {200, 100, 50, 255}};

// Looks a corner up through the index list, so the corners come in the winding order of the
// triangle and not in the order the vertices are stored.
Vector3 Corner(const Model& m, size_t i) {
    const ModelVertex& v = m.vertices()[m.indices()[i]];
    return {v.x, v.y, v.z};
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(Model, TrianglesComeMirroredIntoOurSpaceStillFacingOutWithTheirColours) {
    std::string error;
    const auto m = Model::FromGlb(MakeGlb({kFacingPlusZ}), error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->triangleCount(), 1u);
    EXPECT_EQ(m->vertices().size(), 3u);
    // x is mirrored; the face still looks toward +z, and its corners turn so that the cross of
    // its edges (our shapes' rule for the outside) agrees with the normal it carries.
    EXPECT_FLOAT_EQ(m->boundsMin().x, -1.0f);
    EXPECT_FLOAT_EQ(m->boundsMax().x, 0.0f);
    // Mirroring x alone would turn the corners into (0,0), (-1,0), (0,1), whose cross product
    // points to -z. The loader therefore has to reverse the winding as well, and this check fails
    // if it does only one of the two.
    const Vector3 a = Corner(*m, 0), b = Corner(*m, 1), c = Corner(*m, 2);
    const Vector3 n = Vector3::Cross(b - a, c - a);
    EXPECT_GT(n.z, 0.0f);
    const ModelVertex& v = m->vertices()[0];
    EXPECT_FLOAT_EQ(v.nz, 1.0f);
    EXPECT_EQ((std::array<int, 4>{v.r, v.g, v.b, v.a}), (std::array<int, 4>{200, 100, 50, 255}));
    // The radius is measured from the model's origin: the farthest corner is 1 away, while from
    // the middle of the bounds it would be about 0.71.
    EXPECT_NEAR(m->radius(), 1.0f, 1e-5f);

    // A node's transform is applied; two faces of one plane and colour share their edge's corners.
    const GlbTriangle second{{{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, kFacingPlusZ.colour};
    const auto moved = Model::FromGlb(MakeGlb({kFacingPlusZ, second},
                                              [](nlohmann::json& d) {
                                                  d["nodes"][0]["translation"] = {2, 0, 5};
                                              }),
                                      error);
    ASSERT_TRUE(moved) << error;
    // Two triangles have six corners, but the two on the diagonal are equal in position, normal
    // and colour, so four vertices remain while the indices stay six.
    EXPECT_EQ(moved->vertices().size(), 4u);
    EXPECT_EQ(moved->indices().size(), 6u);
    // The translation is applied before mirroring: x from 0 to 1 moves to 2 to 3 and then becomes
    // -3 to -2. The z of 5 is not mirrored.
    EXPECT_FLOAT_EQ(moved->boundsMin().x, -3.0f);
    EXPECT_FLOAT_EQ(moved->boundsMin().z, 5.0f);
}

TEST(Model, BrokenFilesAreRefusedWithAReasonAndNothingOutsideTheFileIsRead) {
    const auto good = MakeGlb({kFacingPlusZ});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // Most cases change one field of a file that otherwise loads. The offset of 4000 lies far past
    // a buffer of 56 bytes, the count of 2 leaves index 2 without a position, and the node listed
    // as its own child would make a plain recursive walk endless.
    const Case cases[] = {
        {"empty", {}},
        {"not a glTF binary", {'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cut in half", truncated},
        {"an index past the vertices",
         MakeGlb({kFacingPlusZ}, [](nlohmann::json& d) { d["accessors"][0]["count"] = 2; })},
        {"an accessor past its buffer",
         MakeGlb({kFacingPlusZ}, [](nlohmann::json& d) { d["accessors"][0]["byteOffset"] = 4000; })},
        {"colours that do not match the positions",
         MakeGlb({kFacingPlusZ}, [](nlohmann::json& d) { d["accessors"][1]["count"] = 1; })},
        {"a buffer in another file",
         MakeGlb({kFacingPlusZ},
                 [](nlohmann::json& d) { d["buffers"][0]["uri"] = "../../../etc/hostname"; })},
        {"lines only",
         MakeGlb({kFacingPlusZ}, [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; })},
        {"a node that is its own child",
         MakeGlb({kFacingPlusZ}, [](nlohmann::json& d) { d["nodes"][0]["children"] = {0}; })},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a reason left by the case before cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(Model::FromGlb(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Model, ModelsAreLoadedOnceByNameFromTheModelsFolderAndNoOtherPlace) {
    StorageTestDir dir;
    const auto previous = Paths::ContentDir();
    Paths::SetContentDir(dir.path());
    Model::ClearCache();
    WriteFile(dir.path() / "Models" / "Props" / "Tri.glb", MakeGlb({kFacingPlusZ}));
    // This is a valid model one level above Models, so the climbing names below point at a file
    // that exists and must be refused for the name itself.
    WriteFile(dir.path() / "Outside.glb", MakeGlb({kFacingPlusZ}));

    const auto tri = Model::Load("Props/Tri");
    ASSERT_TRUE(tri);
    EXPECT_EQ(tri, Model::Load("Props/Tri"));
    {
        EngineTest::LogCapture log;
        for (const char* bad : {"../Outside", "/etc/hostname", "Props/../../Outside", ""})
            EXPECT_FALSE(Model::Load(bad)) << bad;
        // One error for each of the four names, the empty one included. The capture ends with this
        // block, before the missing model is asked for.
        EXPECT_EQ(log.errors.size(), 4u);
    }
    EXPECT_FALSE(Model::Load("Props/Missing"));  // a warning, then the shape is drawn
    Paths::SetContentDir(previous);
    Model::ClearCache();
}

TEST(Model, EveryShippedModelLoadsAndFitsTheShapeItStandsFor) {
    const auto folder = Paths::ContentDir() / "Models";
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".glb") continue;
        // Load takes names without the extension, and generic_string gives forward slashes on
        // every platform, which the comparison with Ground/Lawn needs.
        auto name = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        const auto m = Model::Load(name);
        ASSERT_TRUE(m) << name;
        ++seen;
        // A box is 1 across, a cylinder or capsule 2 high, the plane under a lawn 10 across: a model
        // drawn in their place stays in them.
        const float half = name == "Ground/Lawn" ? 5.01f : 0.56f;
        // The larger of the two distances from the origin is compared, so a model of the right
        // size that sits off centre fails too. The limits are half the shape's size plus a little
        // slack, such as 0.56 for a box reaching 0.5.
        EXPECT_LE(std::max(std::fabs(m->boundsMin().x), std::fabs(m->boundsMax().x)), half) << name;
        EXPECT_LE(std::max(std::fabs(m->boundsMin().z), std::fabs(m->boundsMax().z)), half) << name;
        EXPECT_LE(std::max(std::fabs(m->boundsMin().y), std::fabs(m->boundsMax().y)), 1.01f) << name;
        EXPECT_LT(m->triangleCount(), 2000u) << name << ": low poly";
    }
    // Without this, a folder holding no models would pass without checking anything.
    EXPECT_GT(seen, 0);
}
