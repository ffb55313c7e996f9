/*
 * Tests of the work folder functions. Each case points ZEL_WORKDIR, XDG_RUNTIME_DIR or HOME into
 * this process's work dir, then checks the private folder and numbered work space zel returns,
 * their modes, and the text of work_folder_problem when none can serve. A space counts as taken
 * while a process holds the flock of its space.lock file, so some cases hold such locks themselves
 * or fork a child to stand for another editor. Cases that need an ordinary user or a tiny file
 * system run in a child through in_child, whose answer is empty on success or starts with "skip:"
 * when the machine cannot make the case.
 */
#include "zel/common/work_folder.h"
#include "zel/testing/processes.h"
#include "zel/testing/test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// stat follows links, and the 0777 mask drops the type and the sticky and set-id bits, so a folder
// of mode 040700 gives 0700; when stat fails the zeroed struct gives 0 after the failed
// expectation.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// Points the three candidates into this test's own folder.
class WorkFolderTest : public ::testing::Test {
protected:
    // The runtime folder is made 0700 so it can serve as a candidate, while home is left unmade;
    // ZEL_WORKDIR is not touched here, so each case must set or unset it itself.
    void SetUp() override {
        root = zel::testing::work_dir();
        ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        ::mkdir((root + "/runtime").c_str(), 0700);
        ::setenv("HOME", (root + "/home").c_str(), 1);
    }
    std::string root;
};

TEST_F(WorkFolderTest, ExplicitFolderIsCreatedOwnerOnly) {
    const std::string dir = root + "/explicit/nested";
    ::setenv("ZEL_WORKDIR", (dir + "/").c_str(), 1);
    // The trailing slash in the setting is trimmed, and the missing folders down to it are made.
    EXPECT_EQ(zel::private_folder(), dir);
    EXPECT_EQ(mode_of(dir), 0700u);
    // In a fresh private folder the first free space is number 1.
    EXPECT_EQ(zel::work_folder(), dir + "/1");
    EXPECT_EQ(mode_of(dir + "/1"), 0700u);
    EXPECT_EQ(zel::work_path("zeledittmpx.bmp"), dir + "/1/zeledittmpx.bmp");
}

TEST_F(WorkFolderTest, FallsBackInOrderWhenUnset) {
    ::unsetenv("ZEL_WORKDIR");
    // With no setting, the runtime folder comes first, with zel-editor added below it.
    EXPECT_EQ(zel::work_folder(), root + "/runtime/zel-editor/1");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(zel::work_folder(), root + "/home/.cache/zel-editor/1");
    EXPECT_EQ(mode_of(root + "/home/.cache/zel-editor"), 0700u);
}

// A folder the person names is the only choice: when it cannot serve, there is no private
// folder (and the problem says which folder and why), never another folder in its place.
TEST_F(WorkFolderTest, ANamedFolderOpenToOthersIsRefusedAndNotReplaced) {
    // chmod follows mkdir because mkdir's mode is cut by the umask, and the case needs the full
    // 0777.
    const std::string open = root + "/open";
    ::mkdir(open.c_str(), 0777);
    ::chmod(open.c_str(), 0777);
    ::setenv("ZEL_WORKDIR", open.c_str(), 1);
    EXPECT_EQ(zel::private_folder(), "");
    EXPECT_EQ(zel::work_folder(), "");
    EXPECT_EQ(zel::work_folder_problem(),
              "The work folder ZEL_WORKDIR names, " + open +
                  ", cannot serve as a private folder: its group or other users may enter it.");
    // A group-readable folder is refused as well.
    ::chmod(open.c_str(), 0750);
    // 0750 still lets the group enter, which is enough to be refused.
    EXPECT_EQ(zel::private_folder(), "");
    EXPECT_EQ(zel::work_path("zel_head.bmp"), "");
}

TEST_F(WorkFolderTest, ANamedLinkFileOrRelativePathIsRefusedAndNotReplaced) {
    const std::string target = root + "/target";
    ::mkdir(target.c_str(), 0700);
    const std::string link = root + "/link";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string file = root + "/plainfile";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string blocked = file + "/below";
    // Each named path with the reason the problem text must give; blocked lies below a plain file,
    // so making it fails with ENOTDIR, whose message appears in parentheses.
    const struct {
        std::string named;
        std::string why;
    } cases[] = {
        {link, "it is a symbolic link"},
        {file, "it is not a folder"},
        {"relative/dir", "it is not an absolute path"},
        {blocked, "it does not exist and cannot be made (Not a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        ::setenv("ZEL_WORKDIR", c.named.c_str(), 1);
        EXPECT_EQ(zel::private_folder(), "");
        EXPECT_EQ(zel::work_folder(), "");
        EXPECT_EQ(zel::work_folder_problem(), "The work folder ZEL_WORKDIR names, " + c.named +
                                                  ", cannot serve as a private folder: " + c.why +
                                                  ".");
    }
    // An empty setting is no setting.
    ::setenv("ZEL_WORKDIR", "", 1);
    // An empty setting falls back to the runtime candidate and leaves no problem behind.
    EXPECT_EQ(zel::private_folder(), root + "/runtime/zel-editor");
    EXPECT_EQ(zel::work_folder_problem(), "");
}

// A private folder the user may not write: no work space can be made in it, and the problem
// says so. Root may write it, so the case runs as an ordinary user.
TEST_F(WorkFolderTest, ANamedFolderThatTakesNoWorkSpaceIsReportedAndNotReplaced) {
    const zel::testing::UnprivilegedFolder shared("zel-work-folder");
    if (!shared.made())
        GTEST_SKIP() << "no unprivileged user \"nobody\" to run as";
    const std::string locked = shared.path() + "/read-only";
    ::mkdir(locked.c_str(), 0500);
    ASSERT_EQ(::chown(locked.c_str(), shared.uid(), shared.gid()), 0);
    // The drop of privileges happens only in the child, so this process keeps its ids for the
    // cases after it.
    const std::string answer = zel::testing::in_child([&]() -> std::string {
        if (std::string dropped = zel::testing::become_unprivileged(); !dropped.empty())
            return dropped;
        ::setenv("ZEL_WORKDIR", locked.c_str(), 1);
        std::string wrong;
        if (zel::private_folder() != locked)
            wrong += "the private folder is " + zel::private_folder() + "; ";
        if (!zel::work_folder().empty())
            wrong += "a work space was made in a read-only folder; ";
        // On success the string holds only the problem text, which must match the expectation
        // below exactly.
        return wrong + zel::work_folder_problem();
    });
    if (answer.rfind("skip:", 0) == 0)
        GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "The work folder " + locked +
                          " cannot be used: no work space can be made in it (Permission denied).");
}

// A full disk is told as such: the lock of a free space cannot take the process number, which
// is no sign of another running editor.
TEST_F(WorkFolderTest, AFolderOnAFullFileSystemIsReportedFull) {
    const std::string small = root + "/small";
    ::mkdir(small.c_str(), 0700);
    const std::string answer = zel::testing::in_child([&]() -> std::string {
        if (std::string mounted = zel::testing::mount_small_file_system(small, 64 * 1024);
            !mounted.empty())
            return mounted;
        const std::string dir = small + "/work";
        ::setenv("ZEL_WORKDIR", dir.c_str(), 1);
        // The private folder is made before the disk is filled, so only the numbered space and its
        // lock meet the full disk.
        if (zel::private_folder() != dir)
            return "the private folder is " + zel::private_folder();
        // Writes 4096-byte blocks and flushes each one, until a write or flush fails because the
        // 64 KiB file system has no room left.
        std::FILE* filler = std::fopen((small + "/filler").c_str(), "wb");
        const std::string block(4096, 'x');
        while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == 4096 &&
               std::fflush(filler) == 0) {
        }
        if (filler != nullptr)
            std::fclose(filler);
        if (!zel::work_folder().empty())
            return "a work space was claimed on a full disk";
        return zel::work_folder_problem();
    });
    if (answer.rfind("skip:", 0) == 0)
        GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "The work folder " + small +
                          "/work cannot be used: the file system that holds it is full (No space "
                          "left on device).");
}

TEST_F(WorkFolderTest, NoUsableChoiceGivesEmpty) {
    ::unsetenv("ZEL_WORKDIR");
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("HOME");
    EXPECT_EQ(zel::private_folder(), "");
    EXPECT_EQ(zel::work_folder(), "");
    EXPECT_EQ(zel::work_path("x"), "");
    EXPECT_EQ(zel::work_folder_problem(), "No private folder for work files can be used "
                                          "($XDG_RUNTIME_DIR/zel-editor or ~/.cache/zel-editor).");
}

// Holds the lock of a numbered space the way another running process would.
int hold_space(const std::string& space) {
    ::mkdir(space.c_str(), 0700);
    // flock locks belong to the open file description, so even in this process this lock keeps
    // work_folder off the space; LOCK_NB makes a lock held elsewhere fail the expectation instead
    // of blocking.
    const int fd = ::open((space + "/space.lock").c_str(), O_RDWR | O_CREAT, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    return fd;
}

// What work_folder() gives in a new process made by fork from this one.
std::string work_folder_of_child() {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    // The child writes its answer and calls _exit, so the forked copy runs none of the test
    // framework's exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string space = zel::work_folder();
        const bool written =
            ::write(out[1], space.data(), space.size()) == static_cast<ssize_t>(space.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    std::string got;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return got;
}

TEST_F(WorkFolderTest, SpacesHeldByOtherProcessesAreSkipped) {
    const std::string dir = root + "/shared";
    ::setenv("ZEL_WORKDIR", dir.c_str(), 1);
    ::mkdir(dir.c_str(), 0700);
    const int first = hold_space(dir + "/1");
    // Space 1 is held through another descriptor, so the claim goes to 2.
    EXPECT_EQ(zel::work_folder(), dir + "/2");
    // The claim is kept: later calls give the same space while the lock is ours.
    EXPECT_EQ(zel::work_folder(), dir + "/2");
    ::close(first);
    // Once the lock on 1 is freed the claim stays on 2; it does not move back.
    EXPECT_EQ(zel::work_folder(), dir + "/2");
}

TEST_F(WorkFolderTest, TwoProcessesAtOnceGetTwoSpacesAndAnEndedOneFreesItsSpace) {
    const std::string dir = root + "/two";
    ::setenv("ZEL_WORKDIR", dir.c_str(), 1);
    EXPECT_EQ(zel::work_folder(), dir + "/1");
    // This process holds space 1, so a child gets 2; the second child gets 2 again because the
    // first one's lock ended with its exit.
    EXPECT_EQ(work_folder_of_child(), dir + "/2");
    // That child has ended, so the next one gets the same space again.
    EXPECT_EQ(work_folder_of_child(), dir + "/2");
    EXPECT_EQ(mode_of(dir + "/2"), 0700u);
}

TEST_F(WorkFolderTest, NoSpaceWhenEveryOneIsHeld) {
    const std::string dir = root + "/full";
    ::setenv("ZEL_WORKDIR", dir.c_str(), 1);
    ::mkdir(dir.c_str(), 0700);
    // The expected message says 8, which ties work_space_count to 8.
    for (int n = 1; n <= zel::work_space_count; ++n)
        hold_space(dir + "/" + std::to_string(n));
    EXPECT_EQ(zel::work_folder(), "");
    EXPECT_EQ(zel::work_path("zeledittmpx.bmp"), "");
    EXPECT_EQ(zel::work_folder_problem(),
              "The work folder " + dir +
                  " cannot be used: all 8 of its work spaces are held by other running editors.");
}

TEST_F(WorkFolderTest, WorkFilesAreThoseRightInsideTheWorkSpace) {
    const std::string dir = root + "/files";
    ::setenv("ZEL_WORKDIR", dir.c_str(), 1);
    EXPECT_TRUE(zel::is_work_file(zel::work_path("zel_all.bmp")));
    // Doubled slashes and "." are normalized before the check.
    EXPECT_TRUE(zel::is_work_file(dir + "//1/./zel_head.bmp"));
    ::mkdir((dir + "/1/sub").c_str(), 0700);
    EXPECT_FALSE(zel::is_work_file(dir + "/1/sub/picture.bmp"));
    EXPECT_FALSE(zel::is_work_file(dir + "/picture.bmp"));
    EXPECT_FALSE(zel::is_work_file(root + "/picture.bmp"));
    EXPECT_FALSE(zel::is_work_file("zel_all.bmp"));
    // The space itself, written with a trailing slash, is no work file.
    EXPECT_FALSE(zel::is_work_file(zel::work_folder() + "/"));
}

TEST_F(WorkFolderTest, ASpaceOpenedToOthersOrTakenAwayIsReplacedByAnother) {
    const std::string dir = root + "/moved";
    ::setenv("ZEL_WORKDIR", dir.c_str(), 1);
    EXPECT_EQ(zel::work_folder(), dir + "/1");
    ::chmod((dir + "/1").c_str(), 0755);
    EXPECT_EQ(zel::work_folder(), dir + "/2");
    // A space moved away is made afresh under its number, with a lock of its own.
    ::rename((dir + "/2").c_str(), (dir + "/gone").c_str());
    EXPECT_EQ(zel::work_folder(), dir + "/2");
    EXPECT_EQ(mode_of(dir + "/2"), 0700u);
}

} // namespace
