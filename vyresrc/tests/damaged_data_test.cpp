// A damaged or missing data file makes its entries absent, says so once on standard error naming
// the file, and leaves the set's other files usable.

#include "test_data_folder.h"

#include "line_reader.h"
#include "vyresrc/vyresrc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

using vyresrc::testing::kValidParts;
using vyresrc::testing::kValidPoints;
using vyresrc::testing::TestDataFolder;
using vyresrc::testing::valid_tables;

// One damage case: label names the test instance, file is the one data file of set 7 that gets
// replaced, and text is what it is replaced with.
struct Damage {
    const char* label;
    const char* file;
    std::string text;
};

// Keeps the valid tables text up to the first "fuzzy 11" and drops everything after it, so the
// file ends with the fuzzy table incomplete; this relies on the valid text holding that marker.
std::string with_fuzzy_line_dropped() {
    std::string text = valid_tables();
    const auto at = text.find("fuzzy 11");
    return text.substr(0, at);
}

// Writes 29 values of 0.1 and then inf, 30 values in all, matching the thick[30] buffer in
// present(), so the count is right and only the last value's finiteness can fail.
std::string not_finite_thickness() {
    std::string text = "vyresrc-tables 1\nthick";
    for (int i = 0; i < 29; ++i)
        text += " 0.1";
    return text + " inf\n";
}

std::vector<Damage> damages() {
    // The valid parts text is the base that NameTwice and UnknownEntry extend by one bad entry,
    // and that DrawingEndsEarly cuts short.
    const std::string parts = kValidParts;
    return {
        {"EmptyFile", "parts.vyr", ""},
        {"WrongMagic", "parts.vyr", "vyresrc-points 1\n"},
        {"FutureVersion", "parts.vyr", "vyresrc-parts 2\n"},
        {"DrawingEndsEarly", "parts.vyr", parts.substr(0, parts.find("###."))},
        {"RowTooShort", "parts.vyr", "vyresrc-parts 1\npart EYE222 4 1 0 0 0 3 0 0\n###\n"},
        {"StrayCharacter", "parts.vyr", "vyresrc-parts 1\npart EYE222 4 1 0 0 0 3 0 0\n#x##\n"},
        {"BoxOutsideDrawing", "parts.vyr", "vyresrc-parts 1\npart EYE222 4 1 0 0 0 4 0 0\n####\n"},
        {"BoxUpsideDown", "parts.vyr", "vyresrc-parts 1\nloc STD_FACE 0 0 5 4 0 1\n"},
        {"HugeDrawing", "parts.vyr", "vyresrc-parts 1\npart EYE222 99999 1 0 0 0 3 0 0\n"},
        {"NameTwice", "parts.vyr", parts + "loc EYE222 0 0 0 0 0 0\n"},
        {"NameTooLong", "parts.vyr", "vyresrc-parts 1\nloc ABCDEFGHIJKLMNOPQRST 0 0 0 0 0 0\n"},
        {"UnknownEntry", "parts.vyr", parts + "picture X\n"},
        {"NotANumber", "parts.vyr", "vyresrc-parts 1\nloc STD_FACE 0 0 0 x 0 0\n"},
        {"TooManyPoints", "points.vyr", "vyresrc-points 1\npoints EYE_LEFT_IN 580 1001\n"},
        {"PointListShort", "points.vyr", "vyresrc-points 1\npoints EYE_LEFT_IN 580 2\n1 2 3\n"},
        {"ZeroReference", "points.vyr", "vyresrc-points 1\npoints EYE_LEFT_IN 0 1\n1 2 3\n"},
        // Offsets at both ends of the int range would overflow the template's spread.
        {"OffsetOutOfRange", "points.vyr",
         "vyresrc-points 1\npoints EYE_LEFT_IN 580 2\n-2147483648 0 1\n2147483647 0 -1\n"},
        {"WeightOutOfRange", "points.vyr", "vyresrc-points 1\npoints EYE_LEFT_IN 580 1\n1 2 256\n"},
        {"LocationOutOfRange", "parts.vyr",
         "vyresrc-parts 1\nloc STD_FACE -2147483648 0 0 2147483647 0 1\n"},
        {"RangeTooShort", "tables.vyr", "vyresrc-tables 1\nrange SEARCH_RANGE 0.1 0.2\n"},
        {"NotFinite", "tables.vyr", not_finite_thickness()},
        {"FuzzyIncomplete", "tables.vyr", with_fuzzy_line_dropped()},
        // Cut short inside the last number, which still reads as a (wrong) number.
        {"CutInLastWeight", "points.vyr", "vyresrc-points 1\npoints EYE_LEFT_IN 580 1\n1 2 2"},
        {"CutInLastValue", "tables.vyr", valid_tables().substr(0, valid_tables().size() - 2)},
    };
}

// Each Damage from damages() runs the test below once.
class DamagedFile : public ::testing::TestWithParam<Damage> {};

// Asks the public readers for one known entry of the given file, and reads a nonzero result as
// present. Any name other than parts.vyr or points.vyr is treated as tables.vyr.
bool present(int set, const std::string& file) {
    std::int32_t loc[6];
    std::int32_t header[vyresrc::kBinHeaderWords];
    std::vector<std::int32_t> x(1000), y(1000), w(1000);
    double thick[30];
    if (file == "parts.vyr")
        return ReadLocResource(set, "STD_FACE", loc) != 0;
    if (file == "points.vyr")
        return ReadBinTemplate(set, "EYE_LEFT_IN", header, x.data(), y.data(), w.data(), 1000) != 0;
    return read_thick_file(set, thick) != 0;
}

TEST_P(DamagedFile, LeavesItsEntriesOutAndSaysSoOnce) {
    const Damage& damage = GetParam();
    TestDataFolder data(std::string("damaged-") + damage.label);
    // The full valid set is written first and then one file is overwritten, so the other two files
    // stay valid.
    data.write_valid_set(7);
    data.write(7, damage.file, damage.text);

    ::testing::internal::CaptureStderr();
    // Each file must be present exactly when it is not the damaged one, which shows that the
    // failure stays inside its own file.
    for (const char* file : {"parts.vyr", "points.vyr", "tables.vyr"})
        EXPECT_EQ(present(7, file), file != std::string(damage.file)) << file;
    // find_set keeps a loaded set in its cache, even a partly empty one, so a second query does
    // not read the file again and does not report it again.
    EXPECT_FALSE(present(7, damage.file)); // asked again: no second message
    const std::string err = ::testing::internal::GetCapturedStderr();

    // report() ends each message with one newline, so counting newlines counts messages.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(data.path(7, damage.file)), std::string::npos) << err;
}

// Test names come from the labels, so each label must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Reader, DamagedFile, ::testing::ValuesIn(damages()),
                         [](const auto& tested) { return std::string(tested.param.label); });

// A data file that is a pipe, a link to an endless device, far larger than any data file or
// of one endless line is refused as it is found, without waiting on a writer or reading on
// without bound; the set's other files still read.
TEST(Reader, SpecialAndOversizedFilesAreRefusedWithoutWaitingOrGrowing) {
    namespace fs = std::filesystem;
    // make creates the special file at the parts path. The text in why must follow "path: " in the
    // message, as report() prints it.
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file"},
        {"zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file"},
        {"huge",
         [](const std::string& p) {
             std::ofstream(p) << kValidParts;
             // The start of the file is valid parts text and the file is one byte past the cap, so
             // only its size can refuse it.
             fs::resize_file(p, vyresrc::kMaxDataFileBytes + 1);
         },
         "is larger than any data file"},
        {"long-line",
         [](const std::string& p) {
             std::ofstream(p) << "vyresrc-parts 1\n; " << std::string(vyresrc::kMaxLineBytes, 'x')
                              << "\n";
         },
         "line 2: longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own folder, so nothing cached from an earlier case is reused.
        TestDataFolder data(std::string("special-") + c.label);
        data.write_valid_set(7);
        const std::string parts = data.path(7, "parts.vyr");
        // The valid file is removed first because mkfifo and create_symlink fail when the path
        // already exists.
        fs::remove(parts);
        c.make(parts);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(present(7, "parts.vyr"));
        EXPECT_TRUE(present(7, "points.vyr"));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(parts + ": " + c.why), std::string::npos) << err;
    }
}

TEST(Reader, MissingFileIsReportedAndTheOthersStillRead) {
    TestDataFolder data("missing");
    data.write(7, "parts.vyr", kValidParts);
    data.write(7, "tables.vyr", valid_tables());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(present(7, "parts.vyr"));
    // Only points.vyr is missing. The newline count is not checked here, only that the message
    // names the missing path.
    EXPECT_FALSE(present(7, "points.vyr"));
    EXPECT_TRUE(present(7, "tables.vyr"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(data.path(7, "points.vyr")), std::string::npos) << err;
}

TEST(Reader, MissingTemplateFolderIsReportedOnceAndNothingReads) {
    TestDataFolder data("no-templates");
    // With the templates folder gone, check_folder reports it once when it first sees that path;
    // later lookups find no set folder and report nothing.
    std::filesystem::remove_all(zel::testing::work_dir() + "/no-templates/templates");
    ::testing::internal::CaptureStderr();
    // Sets 1 and 2 are two different sets, and the test shows that both share the single folder
    // message rather than each adding one.
    EXPECT_FALSE(present(1, "parts.vyr"));
    EXPECT_FALSE(present(2, "tables.vyr"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no-templates/templates"), std::string::npos) << err;
}

} // namespace
