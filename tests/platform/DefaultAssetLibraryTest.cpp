/*
 * Tests the game's default asset library, which reads a serialized manifest of asset records, and
 * the asset front platform::Assets, which asks that library for images, text and fonts.
 * ManifestFile writes a manifest into a scratch folder and constructs the library on that path.
 * RunTimeTree makes a temporary tree the working directory, so the default-constructed library
 * reads "manifest" there. The front keeps global state between calls, namely a default library
 * factory and the warnings already given, so tests that use it reset it, install a factory, query
 * it, and clear both afterward. TraceCapture swaps the global trace sink to collect and count
 * lines.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "platform/Serializer.hpp"
#include "platform/System.hpp"
#include "platform/TextField.hpp"
#include "platform/Trace.hpp"
#include "tests/common/FontEdits.hpp"
#include "tests/common/ReadFile.hpp"
#include "tests/common/ScratchFolder.hpp"

using game::DefaultAssetLibrary;
using platform::AssetType;

namespace {

// Captures trace lines for the test's lifetime.
struct TraceCapture {
    // Only the message of each trace is kept; the first two arguments the sink receives are
    // dropped.
    std::vector<std::string> lines;
    // The sink installed before this capture; the destructor puts it back, so captures nested in
    // one test unwind in order.
    platform::TraceSink previous;
    // The installed sink holds this object's address, so the capture must stay where it was built
    // for as long as it is installed.
    TraceCapture() {
        previous = platform::setTraceSink(
            [this](std::string_view, int, std::string_view message) { lines.emplace_back(message); });
    }
    ~TraceCapture() { platform::setTraceSink(previous); }
    // Counts the lines containing text, each line once however often it contains it: lines {"a a",
    // "b"} give count("a") == 1.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

// Builds an AssetData record whose path equals its id. The kind goes in by its enum name, so an
// unknown name such as "PICTURE" reaches the reader as text.
platform::SerialValue record(const std::string& id, const std::string& kind) {
    platform::SerialEnum type{"AssetType", kind, -1, {}};
    return platform::SerialRecord{"AssetData", {{"id", id}, {"path", id}, {"type", type}}};
}

// The manifest text of the records; `tail` replaces the closing "h".
std::string manifest(const platform::SerialArray& records, const std::string& tail = "h") {
    // Drops the serialized text's last character and appends tail. With the default tail the text
    // is unchanged; any other tail keeps the records before it whole and leaves the text malformed
    // after them.
    std::string text = platform::Serializer::run(records);
    return text.substr(0, text.size() - 1) + tail;
}

// Each test gets a fresh scratch folder; the manifest file itself exists only once write or a
// case's setup makes it.
class ManifestFile : public ::testing::Test {
protected:
    testrig::ScratchFolder scratch;
    // Declared after scratch, so scratch.path is already set when this initializer runs.
    std::filesystem::path path = scratch.path / "manifest";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // library is constructed; binary mode writes them unchanged.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

// Seven entries, two of them null. The test below expects five assets and no trace, so null
// entries are skipped silently.
const std::string kGoodManifest =
    manifest({record("assets/Sheet.png", "IMAGE"), record("assets/Music/creeping suspicion.ogg", "MUSIC"),
              record("assets/Jump.wav", "SOUND"), record("assets/Level1.tmx", "TEXT"), nullptr, nullptr,
              record("font/04B_03__.ttf", "FONT")});

TEST_F(ManifestFile, GoodManifestListsEveryRecordSilently) {
    write(kGoodManifest);
    TraceCapture traces;
    DefaultAssetLibrary lib(path.string());
    EXPECT_EQ(lib.size(), 5u);
    // getPath gives the record's path field, which here is the same as its id.
    EXPECT_EQ(lib.getPath("assets/Level1.tmx"), "assets/Level1.tmx");
    EXPECT_TRUE(traces.lines.empty());
}

// The table shows the rules: the asked kind must match, except that BINARY or no kind matches any
// listed asset. SOUND and MUSIC answer for each other, and an unlisted id matches nothing.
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
    // On failure the message names the id and the asked kind, or "absent" when no kind was asked.
    for (const auto& c : cases)
        EXPECT_EQ(lib.exists(c.id, c.asked), c.expected)
            << c.id << " as " << (c.asked ? platform::assetTypeName(*c.asked) : "absent");
}

TEST_F(ManifestFile, MalformedAfterTwoRecordsKeepsTwoAndWarnsOnce) {
    // The tail breaks the text after two whole records. Those two are kept, and the damage yields
    // one warning, not one per lost record.
    write(manifest({record("assets/A.png", "IMAGE"), record("assets/B.txt", "TEXT")}, "cR0R1y3"));
    TraceCapture traces;
    DefaultAssetLibrary lib(path.string());
    EXPECT_EQ(lib.size(), 2u);
    EXPECT_TRUE(lib.exists("assets/A.png", AssetType::IMAGE));
    EXPECT_TRUE(lib.exists("assets/B.txt", AssetType::TEXT));
    EXPECT_EQ(traces.count("Warning: Could not load asset manifest"), 1);
}

TEST_F(ManifestFile, UnknownRecordClassOrKindIsAnError) {
    // A record of an unknown class, and a known record with an unknown kind, each make the whole
    // manifest fail: nothing is listed and one warning is given.
    for (const std::string& bad : {std::string("acy5:Ghostgh"), manifest({record("assets/A.png", "PICTURE")})}) {
        write(bad);
        TraceCapture traces;
        DefaultAssetLibrary lib(path.string());
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_EQ(traces.count("Warning: Could not load asset manifest"), 1) << bad;
    }
}

// Covers manifests that cannot be read as a file: absent, a folder, or a link to an endless
// device. The device case finishes only if the library refuses it rather than reading to its end.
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
        // make runs before the capture starts, so its own work leaves no trace.
        c.make(path);
        TraceCapture traces;
        DefaultAssetLibrary lib(path.string());
        // Removes the folder or the link itself, never /dev/zero, so the next case starts with
        // nothing at path.
        std::filesystem::remove(path);
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_FALSE(lib.exists("assets/Sheet.png", std::nullopt));
        EXPECT_EQ(traces.count("Warning: Could not load asset manifest"), 1);
        // A missing file gives only the warning; a folder or a device adds one line giving the
        // reason.
        EXPECT_EQ(traces.lines.size(), c.reason ? 2u : 1u);
        if (c.reason) {
            EXPECT_EQ(traces.count(c.reason), 1);
        }
    }
}

TEST_F(ManifestFile, EmptyManifestIsSilent) {
    // An empty file counts as an empty list, not a damaged one: no assets and no warning.
    write("");
    TraceCapture traces;
    DefaultAssetLibrary lib(path.string());
    EXPECT_EQ(lib.size(), 0u);
    EXPECT_TRUE(traces.lines.empty());
}

// Each warning once, however often the asset is asked for (text asks for its font each
// time it is made), and again once the libraries have changed.
TEST_F(ManifestFile, FrontReportsUnknownAndWrongKindAndMissingFilesOnce) {
    // Three records: an image whose file does not exist, a text asset, and a font listed as IMAGE.
    // The requests below ask for an unlisted id, and for the other two under the wrong kind.
    write(manifest({record("assets/NotThere.png", "IMAGE"), record("assets/Level.tmx", "TEXT"),
                    record("assets/Face.ttf", "IMAGE")}));
    // Clears the front's library and remembered warnings before the factory is installed, so the
    // front builds its library from this manifest.
    platform::Assets::reset();
    // The factory captures the manifest path by value, as a string.
    platform::Assets::setDefaultLibraryFactory([p = path.string()] { return std::make_shared<DefaultAssetLibrary>(p); });
    TraceCapture traces;
    // Three rounds of identical requests show that each failure is traced only on the first.
    for (int asked = 0; asked < 3; ++asked) {
        EXPECT_EQ(platform::Assets::getBitmapData("assets/Unlisted.png"), nullptr);
        EXPECT_EQ(platform::Assets::getBitmapData("assets/Level.tmx"), nullptr);
        EXPECT_FALSE(platform::Assets::getFont("assets/Face.ttf"));
    }
    EXPECT_EQ(traces.count("There is no IMAGE asset with an ID of \"assets/Unlisted.png\""), 1);
    EXPECT_EQ(traces.count("There is no IMAGE asset with an ID of \"assets/Level.tmx\""), 1);
    EXPECT_EQ(traces.count("There is no FONT asset with an ID of \"assets/Face.ttf\""), 1);
    // Listed but its file is gone: reported by the loader, still no crash.
    EXPECT_EQ(platform::Assets::getBitmapData("assets/NotThere.png"), nullptr);
    // Exactly one line mentions this id: the loader's. The front adds no "no IMAGE asset" line,
    // because the id is listed.
    EXPECT_EQ(traces.count("assets/NotThere.png"), 1);
    // After reset the same request is warned about again, and the count below rises from one to
    // two, so reset forgets the warnings given.
    platform::Assets::reset();
    EXPECT_FALSE(platform::Assets::getFont("assets/Face.ttf"));
    EXPECT_EQ(traces.count("There is no FONT asset with an ID of \"assets/Face.ttf\""), 2);
    // Clearing the factory and resetting keeps this manifest's library from serving later tests.
    platform::Assets::setDefaultLibraryFactory(nullptr);
    platform::Assets::reset();
}

// A run-time tree in a temporary folder, made the working directory for the test, with
// a file beside it (outside) that no asset path may reach.
class RunTimeTree : public ::testing::Test {
protected:
    // The folder name joins the process id and the test's name, so concurrent runs and successive
    // tests each get their own top.
    std::filesystem::path top = std::filesystem::temp_directory_path() /
                                ("ef_tree_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The tree is one level below top, so top/secret.txt lies just outside it, and "../secret.txt"
    // from the tree reaches it.
    std::filesystem::path tree = top / "game";
    // Taken when the fixture is constructed, before SetUp moves the working directory, so TearDown
    // and the font tests can still reach the starting directory.
    std::filesystem::path before = std::filesystem::current_path();
    // Once the working directory is set, as the last step here, every relative path in these tests
    // resolves inside the tree, including "manifest".
    void SetUp() override {
        std::filesystem::create_directories(tree / "assets");
        std::ofstream(top / "secret.txt") << "outside";
        std::ofstream(tree / "assets" / "inside.txt") << "inside";
        std::filesystem::current_path(tree);
    }
    void TearDown() override {
        // The working directory is put back first, so the tree is not the current directory when
        // it is removed.
        std::filesystem::current_path(before);
        std::filesystem::remove_all(top);
        // Clearing the factory and the front's state keeps a library over this deleted tree from
        // serving another test.
        platform::Assets::setDefaultLibraryFactory(nullptr);
        platform::Assets::reset();
    }
    // Like record, but the path may differ from the id, and the kind defaults to TEXT.
    static platform::SerialValue listed(const std::string& id, const std::string& path,
                                        const std::string& kind = "TEXT") {
        platform::SerialEnum type{"AssetType", kind, -1, {}};
        return platform::SerialRecord{"AssetData", {{"id", id}, {"path", path}, {"type", type}}};
    }

    struct Read {
        std::string path;
        const char* text;   // the text read; null when refused
        const char* reason; // the refusal's reason
    };
    // Lists each path under an id of its own and reads it through the asset front.
    void expectReads(const std::vector<Read>& cases) {
        // Ids run id0, id1 and so on, one per case, so two cases with the same path are still
        // separate assets.
        platform::SerialArray records;
        for (std::size_t i = 0; i < cases.size(); ++i) records.push_back(listed("id" + std::to_string(i), cases[i].path));
        // Written into the working directory, where the default-constructed library reads its
        // manifest; the tree-problem messages below name it "manifest".
        std::ofstream("manifest", std::ios::binary) << manifest(records);
        platform::Assets::reset();
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Read& c = cases[i];
            SCOPED_TRACE(c.path);
            // Each case gets its own capture, so its lines are judged alone.
            TraceCapture traces;
            const auto text = platform::Assets::getText("id" + std::to_string(i));
            // A refusal and an expected null text both become "(refused)", so one comparison
            // covers both outcomes.
            EXPECT_EQ(text.value_or("(refused)"), c.text ? c.text : "(refused)");
            if (c.reason) {
                // ASSERT returns from expectReads, so cases after a failing one go unchecked;
                // reading lines[0] needs exactly this one line.
                ASSERT_EQ(traces.lines.size(), 1u);
                // The line must quote the path as it was listed, not as it resolves.
                EXPECT_NE(traces.lines[0].find("\"" + c.path + "\""), std::string::npos) << traces.lines[0];
                EXPECT_NE(traces.lines[0].find(c.reason), std::string::npos) << traces.lines[0];
            } else {
                EXPECT_TRUE(traces.lines.empty());
            }
        }
    }
};

// A path may climb and follow links as it likes, but where it ends is judged against its first
// component. Ending in another top-level folder is "out of its folder", even through a link.
// Ending beyond the tree is "outside", even when the text comes back in, as with
// "../game/assets/inside.txt". A path starting with "/" is refused as absolute, whatever it names.
TEST_F(RunTimeTree, AssetPathsLeadingOutOfTheTreeOrTheirFolderAreRefused) {
    namespace fs = std::filesystem;
    fs::create_directories(tree / "gfx" / "debug");
    fs::create_directories(tree / "font");
    std::ofstream(tree / "gfx" / "debug" / "logo.txt") << "logo";
    std::ofstream(tree / "font" / "face.txt") << "face";
    // Links used below: an absolute link out of the tree, a link to the folder above it, a link
    // within assets, and two relative links into the other top-level folders gfx and font.
    fs::create_symlink(top / "secret.txt", tree / "assets" / "outward.txt");
    fs::create_symlink(top, tree / "assets" / "up");
    fs::create_symlink("inside.txt", tree / "assets" / "sideways.txt");
    fs::create_symlink("../gfx", tree / "assets" / "gfx");
    fs::create_symlink("../font/face.txt", tree / "assets" / "face.txt");
    expectReads({
        {"assets/inside.txt", "inside", nullptr},
        {"assets/sideways.txt", "inside", nullptr}, // a link that stays inside
        {"assets/../assets/inside.txt", "inside", nullptr},
        {"./assets/inside.txt", "inside", nullptr},
        {"gfx/debug/logo.txt", "logo", nullptr},
        // Into another top-level folder of the tree: through "..", or a link.
        {"assets/../gfx/debug/logo.txt", nullptr, "leads out of its folder \"assets\""},
        {"assets/gfx/debug/logo.txt", nullptr, "leads out of its folder \"assets\""},
        {"assets/face.txt", nullptr, "leads out of its folder \"assets\""},
        {"../game/assets/inside.txt", nullptr, "leads outside the run-time tree"},
        {"../secret.txt", nullptr, "leads outside the run-time tree"},
        {"assets/../../secret.txt", nullptr, "leads outside the run-time tree"},
        {"assets/nothing/../../../secret.txt", nullptr, "leads outside the run-time tree"},
        {"../../../../../../../../etc/passwd", nullptr, "leads outside the run-time tree"},
        {"assets/outward.txt", nullptr, "leads outside the run-time tree"},
        {"assets/up/secret.txt", nullptr, "leads outside the run-time tree"},
        {"/etc/passwd", nullptr, "is an absolute path"},
        {"/proc/self/status", nullptr, "is an absolute path"},
        {(top / "secret.txt").string(), nullptr, "is an absolute path"},
    });
}

// As distributions lay data out: the tree's top-level folders are links to folders
// elsewhere. What lies inside them still may not lead out of them.
TEST_F(RunTimeTree, TopLevelFoldersMayBeLinksButNothingInThemLeadsOut) {
    namespace fs = std::filesystem;
    // shared lies outside the tree, which reaches it only through the top-level links data and
    // gfx-too.
    const fs::path shared = top / "share" / "data";
    fs::create_directories(shared / "Music");
    std::ofstream(shared / "Music" / "theme.txt") << "theme";
    std::ofstream(top / "share" / "beside.txt") << "beside";
    fs::create_symlink(shared, tree / "data");
    fs::create_symlink("Music/theme.txt", shared / "again.txt");
    fs::create_symlink("../beside.txt", shared / "outward.txt");
    fs::create_symlink(top / "secret.txt", shared / "far.txt");
    // up points to shared's parent, so data/up/beside.txt ends beside the linked folder, not
    // inside it.
    fs::create_symlink(top / "share", shared / "up");
    // A top-level link to a file rather than a folder, refused below.
    fs::create_symlink(top / "secret.txt", tree / "secret-link.txt");
    // A link below the top that ends in the very folder data points to. It is still refused, since
    // only top-level links count as part of the tree.
    fs::create_symlink("../../share/data", tree / "assets" / "nested");
    // A second top-level folder linked beside the first, and links between the two.
    fs::create_directories(top / "share" / "gfx");
    std::ofstream(top / "share" / "gfx" / "logo.txt") << "logo";
    fs::create_symlink(top / "share" / "gfx", tree / "gfx");
    // A link from one linked top-level folder into another. Both lie outside the tree, so it is
    // judged outside, not out of its folder.
    fs::create_symlink("../gfx/logo.txt", shared / "logo.txt");
    fs::create_symlink(shared, tree / "gfx-too");
    // ".." is taken after the link is followed. "data/../beside.txt" climbs from share/data to
    // share, and "data/../gfx/logo.txt" reaches share/gfx/logo.txt; both are refused, although
    // "gfx/logo.txt" read directly is allowed.
    expectReads({
        {"data/Music/theme.txt", "theme", nullptr},
        {"data/again.txt", "theme", nullptr},
        {"data/Music/../Music/theme.txt", "theme", nullptr},
        {"gfx/logo.txt", "logo", nullptr},
        {"gfx-too/Music/theme.txt", "theme", nullptr}, // two top-level links to one folder
        {"data/logo.txt", nullptr, "leads outside the run-time tree"},
        {"data/../gfx/logo.txt", nullptr, "leads outside the run-time tree"},
        {"data/../beside.txt", nullptr, "leads outside the run-time tree"},
        {"data/outward.txt", nullptr, "leads outside the run-time tree"},
        {"data/far.txt", nullptr, "leads outside the run-time tree"},
        {"data/up/beside.txt", nullptr, "leads outside the run-time tree"},
        // Only folders at the top; below the top, links are links within.
        {"secret-link.txt", nullptr, "leads outside the run-time tree"},
        {"assets/nested/Music/theme.txt", nullptr, "leads outside the run-time tree"},
    });
}

// Fonts are read like every other asset: inside the tree, a regular file of bounded
// size, drawing some of the game's text; a refused or unreadable font is reported once,
// however often it is asked for, and the font registry opens no file in its place.
TEST_F(RunTimeTree, FontsPassTheTreeCheckAndTheBoundedRead) {
    namespace fs = std::filesystem;
    // The test needs this system font: copy_file throws when the source is absent, which fails the
    // test.
    const fs::path face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    fs::copy_file(face, tree / "assets" / "TreeFace.ttf");
    fs::create_symlink(face, tree / "assets" / "OutsideFace.ttf");
    // A pipe that no process writes to, so reading it would wait. The library is expected to
    // refuse it as "is a pipe".
    ASSERT_EQ(::mkfifo((tree / "assets" / "PipeFace.ttf").c_str(), 0600), 0);
    // DejaVu's bytes with their glyphs removed, kept inside the tree so that only the glyph check
    // can refuse it.
    std::ofstream(tree / "assets" / "NoGlyphs.ttf", std::ios::binary) << testrig::withoutGlyphs(testrig::readFile(face.string()));
    platform::SerialArray records;
    for (const char* id : {"assets/TreeFace.ttf", "assets/OutsideFace.ttf", "assets/PipeFace.ttf", "assets/NoGlyphs.ttf"})
        records.push_back(listed(id, id, "FONT"));
    std::ofstream("manifest", std::ios::binary) << manifest(records);
    platform::Assets::reset();
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });

    // A font that passes yields its family name; opening that name at size 12 shows the registry
    // has loaded it.
    const auto font = platform::Assets::getFont("assets/TreeFace.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName, "DejaVu Sans");
    EXPECT_NE(platform::Font::open(font->fontName, 12, 0), nullptr);

    struct Case {
        const char* id;
        const char* reason;
    };
    for (const Case& c : {Case{"assets/OutsideFace.ttf", "leads outside the run-time tree"},
                          Case{"assets/PipeFace.ttf", "is a pipe"},
                          Case{"assets/NoGlyphs.ttf", "has no glyph for any letter, digit or sign"}}) {
        SCOPED_TRACE(c.id);
        TraceCapture traces;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(platform::Assets::getFont(c.id));
            // Opening by the id, which is a path, finds nothing: a refused font is not opened from
            // its file by another route.
            EXPECT_EQ(platform::Font::open(c.id, 12, 0), nullptr);
        }
        // Three rounds of both calls still give a single line naming the id and the reason.
        ASSERT_EQ(traces.lines.size(), 1u);
        EXPECT_NE(traces.lines[0].find(c.id), std::string::npos) << traces.lines[0];
        EXPECT_NE(traces.lines[0].find(c.reason), std::string::npos) << traces.lines[0];
    }
}

namespace {
// The font with the glyphs of the characters that `keep` refuses drawing nothing.
std::string drawingOnly(const std::string& font, const std::function<bool(char)>& keep) {
    // Holds glyph ids, not characters, so a glyph shared with a kept character is emptied too.
    std::set<std::uint32_t> emptied;
    // Runs from '!' (0x21) through '~' (0x7E), the printable ASCII characters except space.
    for (char c = 0x21; c < 0x7F; ++c)
        if (!keep(c)) emptied.insert(testrig::glyphOf(font, static_cast<char32_t>(c)));
    // Glyphs in emptied get empty data; every other glyph keeps its bytes.
    return testrig::withGlyphs(font, [&](std::uint32_t g, std::string data) { return emptied.count(g) ? "" : data; });
}
} // namespace

// A font damaged as a download or an edit leaves it maps its characters but draws none
// of them, or not its letters or digits: it is refused and named once, as a font with
// no glyphs is, and its verdict is kept for the run, so that no use of it reads or
// opens the file again (every text laid out asks for its font). The game's own pixel
// font is drawn and kept.
TEST_F(RunTimeTree, AFontThatCannotDrawIsRefusedByNameOnceForTheRun) {
    // Read from the directory the tests started in, since the working directory is now the tree.
    const std::string own = testrig::readFile((before / "font/04B_03__.ttf").string());
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // unitsPerEm, the 2-byte number at offset 18 of the head table, used as the font's em size.
    const int em = static_cast<int>(testrig::fontNumber(testrig::fontTables(own).at("head"), 18, 2));
    // Each glyph is moved by minus three em, below its baseline: with an em of 1000 units, it sits
    // 3000 units lower.
    const std::string outlinesBelowTheirLine =
        testrig::withGlyphs(own, [&](std::uint32_t, const std::string& data) { return testrig::movedUp(data, -3 * em); });
    struct Case {
        const char* id;
        std::string bytes;
        const char* reason; // null: taken
    };
    // A null reason means the font is taken. The cut case keeps 12 header bytes plus 16 per table
    // record, with the table count read at offset 4, so the file ends right after its table
    // directory. Its empty reason matches any line, so only the "Missing font:" part is checked
    // there. For the partly drawing fonts, the reason lists the letters and digits that draw
    // nothing: digits first, then capitals, then small letters.
    const Case cases[] = {
        {"font/Own.ttf", own, nullptr},
        {"font/CutToItsTables.ttf", own.substr(0, 12 + 16 * testrig::fontNumber(own, 4, 2)), ""}, // SDL_ttf's reason
        {"font/CutInHalf.ttf", own.substr(0, own.size() / 2), "draws nothing for any letter, digit or sign"},
        {"font/NoOutlines.ttf", testrig::withoutTable(own, "glyf"), "draws nothing for any letter, digit or sign"},
        // Every glyph fails to draw (a line of no width), which is no glyph drawn.
        {"font/NoOutlinesNorWidths.ttf", testrig::withZeroAdvances(testrig::withoutTable(own, "glyf")),
         "draws nothing for any letter, digit or sign"},
        {"font/OutlinesPointedPast.ttf", testrig::withGlyphsPastTheirOutlines(own), "draws nothing for any letter, digit or sign"},
        {"font/NoGlyphs.ttf", testrig::withoutGlyphs(own), "has no glyph for any letter, digit or sign"},
        // Some characters draw: every number, or every word, would lose characters unmarked.
        {"font/DigitsDrawNothing.ttf", drawingOnly(own, [&](char c) { return !isDigit(c); }),
         "cannot draw the letters or digits \"0123456789\""},
        {"font/OnlyADraws.ttf", drawingOnly(own, [](char c) { return c == 'A'; }),
         "cannot draw the letters or digits \"0123456789BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\""},
        {"font/OnlySmallLettersDraw.ttf", drawingOnly(own, [](char c) { return c >= 'a' && c <= 'z'; }),
         "cannot draw the letters or digits \"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\""},
        {"font/OutlinesBelowTheirLine.ttf", outlinesBelowTheirLine, "draws nothing for any letter, digit or sign"},
    };
    // Made relative to the tree, so each id is also the font's path from the working directory.
    std::filesystem::create_directory("font");
    platform::SerialArray records;
    for (const Case& c : cases) {
        std::ofstream(c.id, std::ios::binary) << c.bytes;
        records.push_back(listed(c.id, c.id, "FONT"));
    }
    std::ofstream("manifest", std::ios::binary) << manifest(records);
    platform::Assets::reset();
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TraceCapture traces;
        // Three sizes show that the verdict does not depend on size and is given only once.
        for (int size : {16, 8, 24}) {
            const auto font = platform::Assets::getFont(c.id);
            EXPECT_EQ(font.has_value(), !c.reason);
            // A taken font opens by its family name at each size; a refused one opens neither by
            // name nor by its id.
            EXPECT_EQ(platform::Font::open(font ? font->fontName : c.id, size, 0) != nullptr, !c.reason);
        }
        if (!c.reason) {
            EXPECT_TRUE(traces.lines.empty());
            continue;
        }
        ASSERT_EQ(traces.lines.size(), 1u);
        // The line holds "Missing font: ", then the id, then an opening parenthesis before the
        // reason.
        EXPECT_NE(traces.lines[0].find("Missing font: " + std::string(c.id) + " ("), std::string::npos) << traces.lines[0];
        EXPECT_NE(traces.lines[0].find(c.reason), std::string::npos) << traces.lines[0];
        // The file mended now changes nothing: it is not read again in this run.
        std::ofstream(c.id, std::ios::binary) << own;
        // With the good bytes written back, the font stays refused and no second line appears: the
        // verdict is kept for the run.
        EXPECT_FALSE(platform::Assets::getFont(c.id));
        EXPECT_EQ(platform::Font::open(c.id, 12, 0), nullptr);
        EXPECT_EQ(traces.lines.size(), 1u);
    }
}

// Two font files that give one family name (a packager's link to another face of the
// family, a copy) each draw the text set in them: the first to register keeps the
// name, the other answers to its path, and the log says so once.
TEST_F(RunTimeTree, TextSetInAFontFileIsDrawnFromThatFileThoughAnotherGivesItsFamilyName) {
    const std::string own = testrig::readFile((before / "font/04B_03__.ttf").string());
    std::string head = testrig::fontTables(own).at("head");
    // Halving unitsPerEm makes the same outlines twice as large at any point size.
    testrig::putFontNumber(head, 18, 2, testrig::fontNumber(head, 18, 2) / 2); // unitsPerEm: glyphs twice as large
    std::filesystem::create_directory("font");
    // Small is the unchanged font. Large differs only in its head table, so both give the same
    // family name.
    std::ofstream("font/Small.ttf", std::ios::binary) << own;
    std::ofstream("assets/Large.ttf", std::ios::binary) << testrig::withTable(own, "head", head);
    std::ofstream("manifest", std::ios::binary)
        << manifest({listed("font/Small.ttf", "font/Small.ttf", "FONT"), listed("assets/Large.ttf", "assets/Large.ttf", "FONT")});
    platform::Assets::reset();
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });
    TraceCapture traces;
    std::optional<platform::FontAsset> small, large;
    // Three rounds of lookups still log the clash only once.
    for (int i = 0; i < 3; ++i) {
        small = platform::Assets::getFont("font/Small.ttf");
        large = platform::Assets::getFont("assets/Large.ttf");
    }
    ASSERT_TRUE(small && large);
    // The two font names differ, and each maps back to its own file.
    EXPECT_EQ(platform::Font::pathOf(small->fontName), "font/Small.ttf");
    EXPECT_EQ(platform::Font::pathOf(large->fontName), "assets/Large.ttf");
    platform::TextField smallText, largeText;
    smallText.setDefaultTextFormat(platform::TextFormat(small->fontName, 16, 0xFFFFFF));
    largeText.setDefaultTextFormat(platform::TextFormat(large->fontName, 16, 0xFFFFFF));
    smallText.setText("Level 12");
    largeText.setText("Level 12");
    EXPECT_GT(smallText.textWidth(), 0);
    // For the same text at the same size, exactly twice the width shows that Large's glyphs came
    // from Large's file.
    EXPECT_EQ(largeText.textWidth(), 2 * smallText.textWidth());
    // The clash is logged once, naming the second file and the shared family.
    EXPECT_EQ(traces.count("and assets/Large.ttf both name their family \"Px IBM VGA8\""), 1);
}

// A name from outside with a line break in it, here a manifest's path, is logged on one
// line with the break escaped: it cannot forge a line the game never wrote.
TEST_F(RunTimeTree, ANewlineInAManifestPathForgesNoLogLine) {
    // A path with a line break, followed by text shaped like a log line.
    const std::string forged = "assets/UI/Title.png\nSharedObject:411: FAKE LINE";
    std::ofstream("manifest", std::ios::binary) << manifest({listed(forged, forged, "IMAGE")});
    platform::Assets::reset();
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });
    // No TraceCapture is installed, so the trace goes through the default sink, which this test
    // reads from standard output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(platform::Assets::getBitmapData(forged), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    // There is one line break only, the one ending the message.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The path appears in quotes, with its break written as a backslash and an n.
    EXPECT_NE(log.find("\"assets/UI/Title.png\\nSharedObject:411: FAKE LINE\""), std::string::npos) << log;
}

// What makes a tree unusable is named, for the start-up to say.
TEST_F(RunTimeTree, ProblemsOfTheTreeAreNamed) {
    namespace fs = std::filesystem;
    // Lists one asset in assets and one in data, so the tree needs both top-level folders; SetUp
    // makes only assets.
    const std::string good = manifest({listed("assets/inside.txt", "assets/inside.txt"), listed("data/a.txt", "data/a.txt")});
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* problem; // null: none
    };
    // A link from data to top is accepted, though it leads outside, because top-level folders may
    // be links. The damaged case drops the last three characters. The empty manifest, silent when
    // read by the constructor, is still named as a problem here.
    const Case cases[] = {
        {"a good tree", [&] { fs::create_directory(tree / "data"); std::ofstream("manifest") << good; }, nullptr},
        {"a top-level folder linked elsewhere",
         [&] { fs::create_symlink(top, tree / "data"); std::ofstream("manifest") << good; }, nullptr},
        {"no manifest", [] {}, "its asset manifest \"manifest\" does not exist"},
        {"a folder for a manifest", [] { fs::create_directory("manifest"); },
         "its asset manifest \"manifest\" is a folder"},
        {"a damaged manifest", [&] { std::ofstream("manifest") << good.substr(0, good.size() - 3); },
         "its asset manifest \"manifest\" is damaged: "},
        {"an empty manifest", [] { std::ofstream("manifest"); }, "its asset manifest \"manifest\" lists no assets"},
        {"a folder missing", [&] { std::ofstream("manifest") << good; }, "\"data\" does not exist"},
        {"a link to nothing",
         [&] { fs::create_symlink(top / "gone", tree / "data"); std::ofstream("manifest") << good; },
         "\"data\" (a link to "},
        {"a file for a folder", [&] { std::ofstream(tree / "data") << ""; std::ofstream("manifest") << good; },
         "\"data\" is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the last case's manifest, even a folder, and data, even a link or a file, before
        // this case makes its own.
        fs::remove_all("manifest");
        fs::remove_all(tree / "data");
        c.make();
        // Swallows the library's warnings, so only the returned problem is judged.
        TraceCapture quiet;
        // A fresh library per case, since the tree changes between cases.
        const auto problem = DefaultAssetLibrary().treeProblem();
        if (!c.problem) {
            // The streamed *problem is evaluated only when the expectation fails, that is, only
            // when a problem exists.
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
}

TEST(StartUp, WorkingDirectoryBecomesTheExecutablesDirectory) {
    const auto before = std::filesystem::current_path();
    // Moving to the temporary folder first makes the change to the executable's directory
    // observable.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string exeDir = platform::System::executableDirectory();
    ASSERT_FALSE(exeDir.empty());
    EXPECT_TRUE(platform::System::setWorkingDirectory(exeDir));
    const auto after = std::filesystem::current_path();
    // Restored before checking, so a failure still leaves later tests in the starting directory.
    std::filesystem::current_path(before);
    // equivalent compares the folders themselves, so different spellings of one folder match.
    EXPECT_TRUE(std::filesystem::equivalent(after, std::filesystem::read_symlink("/proc/self/exe").parent_path()));
    // A directory that is not there changes nothing.
    EXPECT_FALSE(platform::System::setWorkingDirectory("/no/such/directory"));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

} // namespace
