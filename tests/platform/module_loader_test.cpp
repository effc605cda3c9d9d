// The module file: loaded from the program's directory, operations by name.
#include "platform/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(ModuleLoader, ProgramDirectoryIsWhereTheRunningProgramLies) {
    std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(fs::path(dir) / "", fs::canonical("/proc/self/exe").parent_path() / "");
}

TEST(ModuleLoader, AMissingModuleFileIsReported) {
    EXPECT_FALSE(LoadModuleFile("GRAPPLEX-NONE.OVR"));
}

// A shared object from the system serves as module file: its name is given
// relative to the program's directory, as the real one is.
TEST(ModuleLoader, OperationsOfTheLoadedModuleAreFoundByName) {
    using MathOp = double (*)(double);
    MathOp cosine = &::cos;
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(cosine), &info), 0);
    fs::path library = fs::canonical(info.dli_fname);
    std::string relative = fs::relative(library, fs::canonical(ProgramDirectory())).string();
    ASSERT_TRUE(LoadModuleFile(relative)) << relative;
    auto op = reinterpret_cast<MathOp>(ModuleOperation("cos"));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op(0.0), 1.0);
    EXPECT_EQ(ModuleOperation("GrapplexNoSuchOperation"), nullptr);
    EXPECT_EQ(ModuleOperation(nullptr), nullptr);
}

}  // namespace
