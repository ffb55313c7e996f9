// Composing background, body and head into the 600 x 800 picture.

#include "library_fixture.h"

#include "zel/testing/test_env.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zel::composition::testing {
namespace {

using Compose = LibraryTest;

// Sample points of the default placement (columns from the left, rows from the bottom).
constexpr int body_only_col = 150, body_only_row = 300; // body 120..419 x 160..559
constexpr int head_col = 260, head_row = 600;           // head 200..319 x 460..699
constexpr int outside_col = 20, outside_row = 20;       // neither

TEST_F(Compose, LayersArePaintedBackgroundBodyHead) {
    make_scene();
    ASSERT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 1);
    Picture out(array_cols, array_rows);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(outside_col, outside_row), sky));
    EXPECT_TRUE(near(out.at(body_only_col, body_only_row), red));
    EXPECT_TRUE(near(out.at(head_col, head_row), skin));
    // The body's white margin and the head's grey one are key colour: not pasted.
    EXPECT_TRUE(near(out.at(125, 300), sky));
    EXPECT_TRUE(near(out.at(260, 465), red));
}

// Where no picture lies the canvas shows the background's key colour, which a plain background
// picture lends it through its corners.
_pixel canvas_colour() {
    const zeleditObject& bkgd = state().bkgd;
    return _pixel{bkgd.bgClr[0], bkgd.bgClr[1], bkgd.bgClr[2], 0};
}

TEST_F(Compose, FlagsLeaveOutBackgroundAndBody) {
    make_scene();
    EXPECT_TRUE(near(canvas_colour(), sky));
    state().bkgd.setBgColor(grey192);
    ASSERT_EQ(zel2_compose_save(0, 0, out_path().c_str()), 1);
    Picture out(array_cols, array_rows);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(outside_col, outside_row), grey192, 2));
    EXPECT_TRUE(near(out.at(body_only_col, body_only_row), grey192, 2));
    EXPECT_TRUE(near(out.at(head_col, head_row), skin));

    // A background chosen but not marked loaded is not painted either.
    state().bkgd.IsLoaded = 0;
    ASSERT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 1);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(outside_col, outside_row), grey192, 2));
    EXPECT_TRUE(near(out.at(body_only_col, body_only_row), red));
}

TEST_F(Compose, UnreadableBackgroundLeavesTheKeyColour) {
    make_scene();
    ASSERT_EQ(::unlink((data_dir() + "/libraries/bkgd01/bkgd01-00.zif").c_str()), 0);
    state().bkgd.setBgColor(grey192);
    ASSERT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 1);
    Picture out(array_cols, array_rows);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(outside_col, outside_row), grey192, 2));
}

TEST_F(Compose, MissingBodyOrHeadFails) {
    make_scene();
    ASSERT_EQ(::unlink((data_dir() + "/libraries/body01/body01-00.zif").c_str()), 0);
    EXPECT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 0);
    EXPECT_EQ(::access(out_path().c_str(), F_OK), -1);
    EXPECT_EQ(zel2_compose_save(1, 0, out_path().c_str()), 1);

    ASSERT_EQ(::unlink(state().head.csPath), 0);
    EXPECT_EQ(zel2_compose_save(1, 0, out_path().c_str()), 0);
    EXPECT_EQ(zel2_compose_save(1, 0, nullptr), 0);
}

TEST_F(Compose, TargetLargerThanTheArraysIsRefused) {
    make_scene();
    state().body.tCol = array_cols + 1;
    EXPECT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 0);
    state().body.tCol = 300;
    state().head.tRow = 0;
    EXPECT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 0);
}

TEST_F(Compose, DecipheredPicturesGoToTheWorkFolder) {
    make_scene();
    ASSERT_EQ(zel2_compose_save(1, 1, out_path().c_str()), 1);
    const std::string work = zel::testing::work_dir();
    EXPECT_EQ(::access((work + "/zif_body.jpg").c_str(), R_OK), 0);
    EXPECT_EQ(::access((work + "/zif_bkgd.jpg").c_str(), R_OK), 0);
    EXPECT_EQ(::access((work + "/zif_tmp.jpg").c_str(), R_OK), 0);
}

TEST_F(Compose, BackgroundColourRecomposesWithoutTheBackgroundPicture) {
    make_scene();
    const _pixel violet{120, 40, 160, 0};
    ASSERT_EQ(zel2_set_bg_clr(violet, out_path().c_str()), 0);
    Picture out(array_cols, array_rows);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(outside_col, outside_row), violet, 2));
    EXPECT_TRUE(near(out.at(body_only_col, body_only_row), red));
    EXPECT_EQ(state().bkgd.bgClr[0], 120);

    ASSERT_EQ(::unlink(state().head.csPath), 0);
    EXPECT_EQ(zel2_set_bg_clr(violet, out_path().c_str()), -1);
}

// A turned head is read once and kept for the steps that change neither it nor its angle nor
// its size; its work file rewritten in place, at the same size and with the same timestamp (two
// writes within one tick of the clock), must still be read again.
TEST_F(Compose, ATurnedHeadIsKeptButNeverComposedStale) {
    const std::string head = make_head(skin);
    zel2_set_head(" ", head.c_str(), "bmp", 1);
    state().head.setAngle(5);
    Picture out(array_cols, array_rows);
    ASSERT_EQ(zel2_compose_save(0, 0, out_path().c_str()), 1);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(head_col, head_row), skin));

    // Kept: the turn is not made again, so its work file is not written again.
    const std::string turned = zel::testing::work_dir() + "/tmp_rtt.bmp";
    ASSERT_EQ(::unlink(turned.c_str()), 0);
    ASSERT_EQ(zel2_compose_save(0, 0, out_path().c_str()), 1);
    EXPECT_EQ(::access(turned.c_str(), F_OK), -1);

    struct stat before {};
    ASSERT_EQ(::stat(head.c_str(), &before), 0);
    const std::string other = scratch("other.bmp");
    Picture blue_head(120, 240);
    blue_head.fill(grey192);
    blue_head.fill_block(10, 10, 110, 230, blue);
    ASSERT_EQ(save_pixels(blue_head.rows(), 120, 240, other.c_str(), "bmp"), 1);
    std::ifstream in(other, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(before.st_size));
    std::ofstream(head, std::ios::binary | std::ios::trunc) << bytes;
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, head.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(head.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    ASSERT_EQ(zel2_compose_save(0, 0, out_path().c_str()), 1);
    ASSERT_TRUE(read_composed(out_path(), out));
    EXPECT_TRUE(near(out.at(head_col, head_row), blue));
    EXPECT_EQ(::access(turned.c_str(), F_OK), 0);
}

// The corners a turn opens and the blends along the turned picture's edges are cleaned to the
// head's key colour, so that nothing of them is pasted: on a plain canvas, a head of key colour
// with a dark disc in its middle leaves nothing but the disc, at every angle.
TEST_F(Compose, ATurnedHeadLeavesNoFringe) {
    constexpr int cols = 120, rows = 240, radius = 30;
    Picture disc(cols, rows);
    disc.fill(grey192);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (std::hypot(c - cols / 2.0, r - rows / 2.0) < radius)
                disc.fill_block(c, r, c + 1, r + 1, _pixel{40, 25, 10, 0});
    const std::string head = scratch("disc.bmp");
    ASSERT_EQ(save_pixels(disc.rows(), cols, rows, head.c_str(), "bmp"), 1);
    zel2_set_head(" ", head.c_str(), "bmp", 1);
    state().bkgd.setBgColor(green);
    Picture out(array_cols, array_rows);
    for (const int angle : {5, -15, 45, 170}) {
        SCOPED_TRACE(angle);
        state().head.setAngle(angle);
        ASSERT_EQ(zel2_compose_save(0, 0, out_path().c_str()), 1);
        ASSERT_TRUE(read_composed(out_path(), out));
        int left = canvas_cols, right = -1, bottom = canvas_rows, top = -1;
        for (int r = 0; r < canvas_rows; ++r) {
            for (int c = 0; c < canvas_cols; ++c) {
                if (near(out.at(c, r), green, 0))
                    continue;
                left = std::min(left, c);
                right = std::max(right, c);
                bottom = std::min(bottom, r);
                top = std::max(top, r);
            }
        }
        // The disc, at most as large as in the picture, and nothing along the turned edges.
        ASSERT_GE(right, left);
        EXPECT_LE(right - left, 2 * radius + 2);
        EXPECT_LE(top - bottom, 2 * radius + 2);
    }
}

} // namespace
} // namespace zel::composition::testing
