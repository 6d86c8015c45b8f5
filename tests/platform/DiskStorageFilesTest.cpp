// Storage files on the local disk: what a name holds, locks between runs, and files
// this user may not open.

#include "platform/DiskStorageFiles.hpp"
#include "platform/StorageErrors.hpp"
#include "tests/common/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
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
// A short wait tries again for as long as the storage's wait, counted in pauses that the
// test gives (so no test waits on the clock); a try that must not wait makes no pause.
TEST(DiskStorageFiles, OneRunAtATimeHoldsTheLock) {
    const testrig::ScratchFolder scratch;
    const std::string path = scratch / "Level.dat.lock";
    int pauses = 0;
    std::function<void()> duringPause;
    const auto pause = [&](std::chrono::milliseconds length) {
        EXPECT_EQ(length, platform::DiskStorageFiles::LockPause);
        ++pauses;
        if (duringPause) duringPause();
    };
    platform::DiskStorageFiles first(0), waiting(50, pause), patient(60000, pause);
    auto held = first.lock(path, platform::LockWait::Short);
    ASSERT_NE(held, nullptr);
    EXPECT_THROW(waiting.lock(path, platform::LockWait::Short), platform::StorageBusy);
    EXPECT_EQ(pauses, 5);
    pauses = 0;
    EXPECT_THROW(patient.lock(path, platform::LockWait::None), platform::StorageBusy);
    EXPECT_EQ(pauses, 0);
    // The holder lets go during a wait: the one waiting has the lock.
    duringPause = [&] {
        if (pauses == 3) held.reset();
    };
    auto taken = patient.lock(path, platform::LockWait::Short);
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(pauses, 3);
    EXPECT_THROW(first.lock(path, platform::LockWait::None), platform::StorageBusy);
    taken.reset();
    EXPECT_NE(first.lock(path, platform::LockWait::None), nullptr);
    EXPECT_TRUE(fs::is_regular_file(path));
}

// Where no lock can be had, lock() says why, and whether something other than a file
// holds the name (nothing is made through a link).
TEST(DiskStorageFiles, ALockThatCannotBeHadSaysWhy) {
    const testrig::ScratchFolder scratch;
    fs::create_directory(scratch / "folder.lock");
    fs::create_symlink(scratch / "elsewhere", scratch / "link.lock");
    ASSERT_EQ(::mkfifo((scratch / "pipe.lock").c_str(), 0644), 0);
    ASSERT_EQ(::mknod((scratch / "socket.lock").c_str(), S_IFSOCK | 0644, 0), 0);
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"folder.lock", "it is a folder", true},
        {"link.lock", "it is a link", true},
        {"pipe.lock", "it is not a file (a pipe)", true},
        {"socket.lock", "it is not a file (a socket)", true},
        {"no/such/folder.lock", "it cannot be made", false},
    };
    platform::DiskStorageFiles files(0);
    for (const auto& [name, why, inTheWay] : cases) {
        SCOPED_TRACE(name);
        try {
            files.lock(scratch / name, platform::LockWait::Short);
            ADD_FAILURE() << "a lock was had";
        } catch (const platform::StorageLockUnusable& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + scratch / name + "\" cannot serve as the lock: " + why),
                      std::string::npos)
                << e.what();
            EXPECT_EQ(e.inTheWay, inTheWay);
        }
    }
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
