#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MonoBehaviour.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace RegistryClash {
// Two classes with one short name, as a car figure and a staff figure once had.
namespace Staff {
class UnitView : public MonoBehaviour {};
}  // namespace Staff
namespace Car {
class UnitView : public MonoBehaviour {};
}  // namespace Car
constexpr const char* kSharedName = "RegistryClashUnitView";
}  // namespace RegistryClash

TEST(ComponentRegistry, ANameHeldByAnotherTypeIsRefusedLoudlyAndTheFirstStays) {
    using namespace RegistryClash;
    EngineTest::LogCapture log;
    ComponentRegistry::Register<Staff::UnitView>(kSharedName);
    ComponentRegistry::Register<Staff::UnitView>(kSharedName);
    EXPECT_TRUE(log.errors.empty()) << "the same type again is harmless";

    ComponentRegistry::Register<Car::UnitView>(kSharedName);
    EXPECT_TRUE(log.Contains(kSharedName));
    auto made = ComponentRegistry::Create(kSharedName);
    EXPECT_NE(dynamic_cast<Staff::UnitView*>(made.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::NameOf(typeid(Staff::UnitView)), kSharedName);
    EXPECT_NE(ComponentRegistry::NameOf(typeid(Car::UnitView)), kSharedName);
}

class RegistryGlobalMarker : public MonoBehaviour {};
namespace RegistryOther {
class RegistryGlobalMarker : public MonoBehaviour {};
}  // namespace RegistryOther

TEST(ComponentRegistry, ATypeKnownOnlyByItsFullNameNeverTakesAnotherTypesName) {
    // A registered short name that is an unregistered global type's full name: copying that type
    // by its name must build it, not the other one.
    ComponentRegistry::Register<RegistryOther::RegistryGlobalMarker>();
    ComponentRegistry::EnsureKnown<RegistryGlobalMarker>();
    const std::string name = ComponentRegistry::NameOf(typeid(RegistryGlobalMarker));
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name, "RegistryGlobalMarker");
    EXPECT_NE(dynamic_cast<RegistryGlobalMarker*>(ComponentRegistry::Create(name).get()), nullptr);
    EXPECT_NE(dynamic_cast<RegistryOther::RegistryGlobalMarker*>(
                  ComponentRegistry::Create("RegistryGlobalMarker").get()),
              nullptr);
}

TEST(ComponentRegistry, EveryComponentTheProgramRegistersHasAUniqueName) {
    // The game's components register while a program starts, before any test runs: start this
    // program again, running no test, and read what its start-up logged.
    std::array<char, 4096> exe{};
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    ASSERT_GT(length, 0);
    const std::string command = std::string(exe.data(), length) + " --gtest_filter=NoTestAtAll 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string logged;
    std::array<char, 4096> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), out)) logged.append(chunk.data(), n);
    EXPECT_EQ(pclose(out), 0) << logged;
    EXPECT_EQ(logged.find("is already registered"), std::string::npos) << logged;
    EXPECT_NE(logged.find("0 tests"), std::string::npos) << "the program did start: " << logged;
}
