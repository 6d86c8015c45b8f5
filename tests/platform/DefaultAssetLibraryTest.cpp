#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/Serializer.hpp"
#include "platform/System.hpp"
#include "platform/Trace.hpp"

using game::DefaultAssetLibrary;
using platform::AssetType;

namespace {

// Captures trace lines for the test's lifetime.
struct TraceCapture {
    std::vector<std::string> lines;
    platform::TraceSink previous;
    TraceCapture() {
        previous = platform::setTraceSink(
            [this](std::string_view, int, std::string_view message) { lines.emplace_back(message); });
    }
    ~TraceCapture() { platform::setTraceSink(previous); }
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

platform::SerialValue record(const std::string& id, const std::string& kind) {
    platform::SerialEnum type{"AssetType", kind, -1, {}};
    return platform::SerialRecord{"AssetData", {{"id", id}, {"path", id}, {"type", type}}};
}

// The manifest text of the records; `tail` replaces the closing "h".
std::string manifest(const platform::SerialArray& records, const std::string& tail = "h") {
    std::string text = platform::Serializer::run(records);
    return text.substr(0, text.size() - 1) + tail;
}

class ManifestFile : public ::testing::Test {
protected:
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ef_manifest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    void TearDown() override { std::filesystem::remove(path); }
};

const std::string kGoodManifest =
    manifest({record("assets/Sheet.png", "IMAGE"), record("assets/Music/creeping suspicion.ogg", "MUSIC"),
              record("assets/Jump.wav", "SOUND"), record("assets/Level1.tmx", "TEXT"), nullptr, nullptr,
              record("font/04B_03__.ttf", "FONT")});

TEST_F(ManifestFile, GoodManifestListsEveryRecordSilently) {
    write(kGoodManifest);
    TraceCapture traces;
    DefaultAssetLibrary lib(path.string());
    EXPECT_EQ(lib.size(), 5u);
    EXPECT_EQ(lib.getPath("assets/Level1.tmx"), "assets/Level1.tmx");
    EXPECT_TRUE(traces.lines.empty());
}

TEST_F(ManifestFile, ExistsFollowsTheKindRules) {
    write(kGoodManifest);
    DefaultAssetLibrary lib(path.string());
    struct Case {
        const char* id;
        std::optional<AssetType> asked;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"assets/Sheet.png", AssetType::IMAGE, true},
        {"assets/Sheet.png", AssetType::SOUND, false},
        {"assets/Sheet.png", AssetType::TEXT, false},
        {"assets/Sheet.png", AssetType::BINARY, true},
        {"assets/Sheet.png", std::nullopt, true},
        {"assets/Music/creeping suspicion.ogg", AssetType::SOUND, true},
        {"assets/Music/creeping suspicion.ogg", AssetType::MUSIC, true},
        {"assets/Jump.wav", AssetType::MUSIC, true},
        {"assets/Jump.wav", AssetType::FONT, false},
        {"font/04B_03__.ttf", AssetType::FONT, true},
        {"font/04B_03__.ttf", AssetType::BINARY, true},
        {"assets/Missing.png", AssetType::IMAGE, false},
        {"assets/Missing.png", AssetType::BINARY, false},
        {"assets/Missing.png", std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.exists(c.id, c.asked), c.expected)
            << c.id << " as " << (c.asked ? platform::assetTypeName(*c.asked) : "absent");
}

TEST_F(ManifestFile, MalformedAfterTwoRecordsKeepsTwoAndWarnsOnce) {
    write(manifest({record("assets/A.png", "IMAGE"), record("assets/B.txt", "TEXT")}, "cR0R1y3"));
    TraceCapture traces;
    DefaultAssetLibrary lib(path.string());
    EXPECT_EQ(lib.size(), 2u);
    EXPECT_TRUE(lib.exists("assets/A.png", AssetType::IMAGE));
    EXPECT_TRUE(lib.exists("assets/B.txt", AssetType::TEXT));
    EXPECT_EQ(traces.count("Warning: Could not load asset manifest"), 1);
}

TEST_F(ManifestFile, UnknownRecordClassOrKindIsAnError) {
    for (const std::string& bad : {std::string("acy5:Ghostgh"), manifest({record("assets/A.png", "PICTURE")})}) {
        write(bad);
        TraceCapture traces;
        DefaultAssetLibrary lib(path.string());
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_EQ(traces.count("Warning: Could not load asset manifest"), 1) << bad;
    }
}

TEST_F(ManifestFile, MissingOrUnreadableManifestWarnsOnceAndListsNothing) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason; // the second line; none for a missing file
    };
    const Case cases[] = {
        {"missing", [](auto&) {}, nullptr},
        {"a folder", [](auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"a link to an endless device", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(path);
        TraceCapture traces;
        DefaultAssetLibrary lib(path.string());
        std::filesystem::remove(path);
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_FALSE(lib.exists("assets/Sheet.png", std::nullopt));
        EXPECT_EQ(traces.count("Warning: Could not load asset manifest"), 1);
        EXPECT_EQ(traces.lines.size(), c.reason ? 2u : 1u);
        if (c.reason) {
            EXPECT_EQ(traces.count(c.reason), 1);
        }
    }
}

TEST_F(ManifestFile, EmptyManifestIsSilent) {
    write("");
    TraceCapture traces;
    DefaultAssetLibrary lib(path.string());
    EXPECT_EQ(lib.size(), 0u);
    EXPECT_TRUE(traces.lines.empty());
}

TEST_F(ManifestFile, FrontReportsUnknownAndWrongKindAndMissingFiles) {
    write(manifest({record("assets/NotThere.png", "IMAGE"), record("assets/Level.tmx", "TEXT")}));
    platform::Assets::reset();
    platform::Assets::setDefaultLibraryFactory([p = path.string()] { return std::make_shared<DefaultAssetLibrary>(p); });
    TraceCapture traces;
    EXPECT_EQ(platform::Assets::getBitmapData("assets/Unlisted.png"), nullptr);
    EXPECT_EQ(traces.count("There is no IMAGE asset with an ID of \"assets/Unlisted.png\""), 1);
    EXPECT_EQ(platform::Assets::getBitmapData("assets/Level.tmx"), nullptr);
    EXPECT_EQ(traces.count("There is no IMAGE asset with an ID of \"assets/Level.tmx\""), 1);
    // Listed but its file is gone: reported by the loader, still no crash.
    EXPECT_EQ(platform::Assets::getBitmapData("assets/NotThere.png"), nullptr);
    EXPECT_EQ(traces.count("assets/NotThere.png"), 1);
    platform::Assets::setDefaultLibraryFactory(nullptr);
    platform::Assets::reset();
}

// A run-time tree in a temporary folder, made the working directory for the test, with
// a file beside it (outside) that no asset path may reach.
class RunTimeTree : public ::testing::Test {
protected:
    std::filesystem::path top = std::filesystem::temp_directory_path() /
                                ("ef_tree_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path tree = top / "game";
    std::filesystem::path before = std::filesystem::current_path();
    void SetUp() override {
        std::filesystem::create_directories(tree / "assets");
        std::ofstream(top / "secret.txt") << "outside";
        std::ofstream(tree / "assets" / "inside.txt") << "inside";
        std::filesystem::current_path(tree);
    }
    void TearDown() override {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(top);
        platform::Assets::setDefaultLibraryFactory(nullptr);
        platform::Assets::reset();
    }
    static platform::SerialValue listed(const std::string& id, const std::string& path) {
        platform::SerialEnum type{"AssetType", "TEXT", -1, {}};
        return platform::SerialRecord{"AssetData", {{"id", id}, {"path", path}, {"type", type}}};
    }
};

TEST_F(RunTimeTree, AssetPathsLeadingOutsideTheTreeAreRefusedWithThePathNamed) {
    namespace fs = std::filesystem;
    fs::create_symlink(top / "secret.txt", tree / "assets" / "outward.txt");
    fs::create_symlink(top, tree / "assets" / "up");
    fs::create_symlink("inside.txt", tree / "assets" / "sideways.txt");
    struct Case {
        std::string path;
        const char* text;   // the text read; null when refused
        const char* reason; // the refusal's reason
    };
    const Case cases[] = {
        {"assets/inside.txt", "inside", nullptr},
        {"assets/sideways.txt", "inside", nullptr}, // a link that stays inside
        {"assets/../assets/inside.txt", "inside", nullptr},
        {"../secret.txt", nullptr, "leads outside the run-time tree"},
        {"assets/../../secret.txt", nullptr, "leads outside the run-time tree"},
        {"assets/nothing/../../../secret.txt", nullptr, "leads outside the run-time tree"},
        {"../../../../../../../../etc/passwd", nullptr, "leads outside the run-time tree"},
        {"assets/outward.txt", nullptr, "leads outside the run-time tree"},
        {"assets/up/secret.txt", nullptr, "leads outside the run-time tree"},
        {"/etc/passwd", nullptr, "is an absolute path"},
        {"/proc/self/status", nullptr, "is an absolute path"},
        {(top / "secret.txt").string(), nullptr, "is an absolute path"},
    };
    platform::SerialArray records;
    for (std::size_t i = 0; i < std::size(cases); ++i) records.push_back(listed("id" + std::to_string(i), cases[i].path));
    std::ofstream("manifest", std::ios::binary) << manifest(records);
    platform::Assets::reset();
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        TraceCapture traces;
        const auto text = platform::Assets::getText("id" + std::to_string(i));
        EXPECT_EQ(text.value_or("(refused)"), c.text ? c.text : "(refused)");
        if (c.reason) {
            ASSERT_EQ(traces.lines.size(), 1u);
            EXPECT_NE(traces.lines[0].find("\"" + c.path + "\""), std::string::npos) << traces.lines[0];
            EXPECT_NE(traces.lines[0].find(c.reason), std::string::npos) << traces.lines[0];
        } else {
            EXPECT_TRUE(traces.lines.empty());
        }
    }
}

TEST(StartUp, WorkingDirectoryBecomesTheExecutablesDirectory) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string exeDir = platform::System::executableDirectory();
    ASSERT_FALSE(exeDir.empty());
    EXPECT_TRUE(platform::System::setWorkingDirectory(exeDir));
    const auto after = std::filesystem::current_path();
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::equivalent(after, std::filesystem::read_symlink("/proc/self/exe").parent_path()));
    // A directory that is not there changes nothing.
    EXPECT_FALSE(platform::System::setWorkingDirectory("/no/such/directory"));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

} // namespace
