#include "zel/common/data_folder.h"

#include <zel/testing/test_env.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace {

TEST(DataFolder, EnvironmentWinsAndSlashesAreTrimmed) {
    ::setenv("ZEL_DATA_DIR", "/opt/zel/data//", 1);
    EXPECT_EQ(zel::data_folder(), "/opt/zel/data");
    EXPECT_EQ(zel::data_path("templates/set1.vyr"), "/opt/zel/data/templates/set1.vyr");
}

// Without the environment the program reads the share folder at the installed layout's place
// from its own folder, whether or not it exists: no other folder is tried.
TEST(DataFolder, WithoutTheEnvironmentItIsTheShareFolderBesideTheProgram) {
    ::unsetenv("ZEL_DATA_DIR");
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
    const std::filesystem::path beside = (exe.parent_path() / ZEL_DATA_FROM_BINDIR).lexically_normal();
    EXPECT_EQ(zel::data_folder(), beside.string());
}

// A library copied into a made-up installed tree reads that tree's data whichever program
// loaded it (here one that has no data beside it), so a caller of an installed library needs
// no environment variable; ZEL_DATA_DIR still wins.
TEST(DataFolder, AnInstalledLibraryReadsTheDataOfItsOwnTree) {
    namespace fs = std::filesystem;
    const fs::path libdir = fs::path(zel::testing::work_dir()) / "prefix" / "lib" / "arch";
    fs::create_directories(libdir);
    const fs::path library = libdir / "libprobe.so";
    fs::copy_file(ZEL_DATA_PROBE, library);
    const fs::path data = libdir / ZEL_DATA_FROM_LIBDIR;
    fs::create_directories(data);

    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    using Probe = void (*)(char*, int);
    const auto probe = reinterpret_cast<Probe>(::dlsym(handle, "zel_probe_data_folder"));
    ASSERT_NE(probe, nullptr);
    char folder[4096];

    ::unsetenv("ZEL_DATA_DIR");
    probe(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), fs::canonical(data).string());

    ::setenv("ZEL_DATA_DIR", "/opt/zel/data", 1);
    probe(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), "/opt/zel/data");

    // A tree without data still reads its own folder, never another tree's.
    ::unsetenv("ZEL_DATA_DIR");
    const std::string expected = fs::canonical(data).string();
    fs::remove(data);
    probe(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), expected);
    ::dlclose(handle);
}

} // namespace
