#include <gtest/gtest.h>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"

namespace {
// A node that fills a square of its own colour at its position.
struct Square : Node {
    Square(Color c, double size = 10) : color(c), size(size) {}
    void draw(Canvas& canvas) override { canvas.fill_rect({0, 0, size, size}, color); }
    Color color;
    double size;
};

class WorldViewTest : public ::testing::Test {
protected:
    void start(int w, int h) {
        AppConfig cfg;
        cfg.headless = true;
        cfg.width = w;
        cfg.height = h;
        ASSERT_TRUE(app.init(cfg));
        view = WorldView::install(app);
        view->camera().target = {240, 135};
        view->camera().snap_now();
    }
    App app;
    WorldView* view = nullptr;
};

TEST_F(WorldViewTest, InstallsOnceAndDrawsByLayerThenZThenTreeOrder) {
    start(480, 270);
    EXPECT_EQ(WorldView::install(app), view);
    Node* root = app.tree().root();
    // All overlap at (20, 20). Expected on top: the interface layer, whatever its z and order.
    auto* ui = root->make_child<Square>(Color(0, 0, 1));
    ui->canvas_layer = 10;
    ui->z_index = -50;
    ui->position = {20, 20};
    auto* high = root->make_child<Square>(Color(1, 0, 0));
    high->z_index = 5;
    high->position = {20, 20};
    auto* later = root->make_child<Square>(Color(0, 1, 0));
    later->position = {20, 20};
    // A child inherits its parent's z (5 + 0) and comes after it in the tree: over the red.
    auto* child = high->make_child<Square>(Color(1, 1, 0), 4);
    child->position = {4, 4};
    Image img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(21, 21), (Rgba{0, 0, 255, 255}));
    ui->visible = false;
    img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(21, 21), (Rgba{255, 0, 0, 255}));   // z 5 over z 0
    EXPECT_EQ(img.get_pixel(25, 25), (Rgba{255, 255, 0, 255}));  // child at its global position
    high->z_index = 0;
    img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(21, 21), (Rgba{0, 255, 0, 255}));   // same z: the later one
    high->visible = false;                                        // hides its child too
    img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(25, 25), (Rgba{0, 255, 0, 255}));
}

TEST_F(WorldViewTest, PixelPerfectScalesByWholeStepsWithBlackBars) {
    start(1000, 600);
    auto* sq = app.tree().root()->make_child<Square>(Color::white(), 1);
    sq->position = {0, 0};
    view->camera().set_limits(0, 0, 480, 270);
    view->camera().snap_now();
    view->set_clear_color(Color(0.2, 0.2, 0.2));
    view->set_pixel_perfect(true);
    EXPECT_DOUBLE_EQ(view->scale(), 2.0);
    Image img = app.capture_frame();
    // 960 x 540 centred: bars of 20 and 30 pixels.
    EXPECT_EQ(img.get_pixel(19, 100), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(img.get_pixel(20, 30), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(img.get_pixel(21, 31), (Rgba{255, 255, 255, 255}));
    EXPECT_NE(img.get_pixel(22, 32), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(img.get_pixel(500, 29), (Rgba{0, 0, 0, 255}));
    view->set_pixel_perfect(false);
    EXPECT_NEAR(view->scale(), 1000.0 / 480.0, 1e-9);  // as large as fits: the width decides
    Vec2 c = view->window_to_canvas(view->canvas_to_window({123, 45}));
    EXPECT_NEAR(c.x, 123, 1e-9);
    EXPECT_NEAR(c.y, 45, 1e-9);
}

TEST_F(WorldViewTest, InterfaceLayersDrawAtWindowResolutionAndFollowTheCamera) {
    start(960, 540);
    Node* root = app.tree().root();
    // A half-pixel square on the interface covers one window pixel; in the world it would be lost.
    auto* fine = root->make_child<Square>(Color(1, 0, 0), 0.5);
    fine->canvas_layer = 10;
    fine->position = {100.5, 100.5};
    // The world square follows the camera: the hero at the centre of the screen.
    auto* hero = root->make_child<Square>(Color(0, 1, 0), 2);
    hero->position = {1000, 500};
    view->follow(hero);
    Image img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(201, 201), (Rgba{255, 0, 0, 255}));
    EXPECT_NE(img.get_pixel(202, 201), (Rgba{255, 0, 0, 255}));
    EXPECT_NE(img.get_pixel(200, 201), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(img.get_pixel(480, 270), (Rgba{0, 255, 0, 255}));
    EXPECT_NE(img.get_pixel(478, 268), (Rgba{0, 255, 0, 255}));
    view->set_layer_modulate(10, Color(1, 1, 1, 0.0));
    img = app.capture_frame();
    EXPECT_NE(img.get_pixel(201, 201), (Rgba{255, 0, 0, 255}));
}
}

namespace {
TEST_F(WorldViewTest, ZoomedWorldPixelsAreEvenBlocks) {
    start(960, 540);
    auto* sq = app.tree().root()->make_child<Square>(Color::white(), 3);
    sq->position = {240, 135};
    view->camera().zoom = 1.5;
    view->camera().snap_now();
    Image img = app.capture_frame();
    // The view starts at x 80: the square's 3 world pixels are 9 window pixels from 480.
    for (int x = 478; x <= 490; ++x) EXPECT_EQ(img.get_pixel(x, 271).r == 255, x >= 480 && x <= 488) << x;
    EXPECT_EQ(img.get_pixel(484, 270).r, 255);
    EXPECT_EQ(img.get_pixel(484, 279).r, 0);
}
}

namespace {
// Forgets to pop what it pushed.
struct Careless : Node {
    void draw(Canvas& canvas) override {
        canvas.push_clip({0, 0, 1, 1});
        canvas.push_modulate(Color(0, 0, 0, 0));
        canvas.push();
        canvas.scale(0.1);
        canvas.set_blend(BlendMode::ADD);
    }
};

TEST_F(WorldViewTest, ANodeThatForgetsToPopDoesNotSpoilTheNextOne) {
    start(480, 270);
    app.tree().root()->make_child<Careless>();
    auto* sq = app.tree().root()->make_child<Square>(Color(0.5, 0.5, 0.5));
    sq->position = {100, 100};
    Image img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(105, 105), (Rgba{128, 128, 128, 255}));
    img = app.capture_frame();
    EXPECT_EQ(img.get_pixel(105, 105), (Rgba{128, 128, 128, 255}));
}
}
