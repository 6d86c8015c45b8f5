// Storage files on the local disk: what a name holds, locks between runs, and files
// this user may not open.

#include "platform/DiskStorageFiles.hpp"
#include "platform/StorageErrors.hpp"
#include "tests/common/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = platform::StorageFiles::Kind;

TEST(DiskStorageFiles, KindsOfNames) {
    const testrig::ScratchFolder scratch;
    std::ofstream(scratch / "file") << "x";
    fs::create_directory(scratch / "folder");
    fs::create_symlink(scratch / "folder", scratch / "link");
    platform::DiskStorageFiles files;
    EXPECT_EQ(files.kind(scratch / "none"), Kind::None);
    EXPECT_EQ(files.kind(scratch / "file"), Kind::File);
    EXPECT_EQ(files.kind(scratch / "link"), Kind::File); // replaced, never followed
    EXPECT_EQ(files.kind(scratch / "folder"), Kind::Other);
}

// Each DiskStorageFiles stands for a run of the game: one lock file, one holder at a time.
TEST(DiskStorageFiles, OneRunAtATimeHoldsTheLock) {
    const testrig::ScratchFolder scratch;
    const std::string path = scratch / "Level.dat.lock";
    platform::DiskStorageFiles first(0), second(0);
    {
        auto held = first.lock(path);
        ASSERT_NE(held, nullptr);
        EXPECT_THROW(second.lock(path), platform::StorageBusy);
    }
    EXPECT_NE(second.lock(path), nullptr);
    EXPECT_TRUE(fs::is_regular_file(path));

    // Where no lock file can be had, there is no lock (and nothing is made through a link).
    fs::create_directory(scratch / "folder.lock");
    fs::create_symlink(scratch / "elsewhere", scratch / "link.lock");
    EXPECT_EQ(first.lock(scratch / "folder.lock"), nullptr);
    EXPECT_EQ(first.lock(scratch / "link.lock"), nullptr);
    EXPECT_EQ(first.lock(scratch / "no/such/folder.lock"), nullptr);
    EXPECT_FALSE(fs::exists(scratch / "elsewhere"));
}

TEST(DiskStorageFiles, AFileThisUserMayNotOpenIsDeniedNotDamaged) {
    const testrig::ScratchFolder scratch;
    const std::string path = scratch / "Level.dat";
    std::ofstream(path) << "theirs";
    fs::permissions(path, fs::perms::none);
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which opens any file: the game's handling of a denied file is tested "
                        "through the storage fakes (SavedRecord, SavedRecordOnDisk)";
    platform::DiskStorageFiles files;
    EXPECT_THROW(files.read(path, 100), platform::StorageDenied);
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(files.read(path, 100), "theirs");
}

} // namespace
