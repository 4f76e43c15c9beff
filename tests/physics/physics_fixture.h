#pragma once
// A headless App with one group at the origin, a goal-platform-like static body and helpers
// to make pictures with bodies and to run ticks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/physics/physics.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double platformTop = 455;  // a 200 x 10 static platform centred at (160, 460)

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The pid too: two runs of the suite at once must not share a folder.
        std::string name = "kelvora-physics-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's: one folder, not a tree
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets");
        AppConfig config;
        config.headless = true;
        config.assetDir = dir / "assets";
        config.documentsDir = dir / "documents";
        config.seed = 1;
        app = std::make_unique<App>(config);
        group = &app->display().newGroup();
        platform = &picture(200, 10, 160, 460, 0, "platform");
        addPlatformBody();
        app->physics().start();
    }

    void addPlatformBody() {
        app->physics().addBody(*platform, {.type = BodyType::staticBody, .friction = 0.5, .bounce = 0.3});
    }

    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dir);
    }

    Image& picture(double w, double h, double x, double y, double rotation = 0, std::string id = "") {
        Image& image = group->adopt(std::make_unique<Image>(nullptr, w, h));
        image.setPosition(x, y);
        if (rotation != 0) image.setRotation(rotation);
        image.setId(std::move(id));
        return image;
    }

    // A 42 x 42 crate with the default material.
    Image& crate(double x, double y, double rotation = 0, std::string id = "crate") {
        Image& c = picture(42, 42, x, y, rotation, std::move(id));
        app->physics().addBody(c, {});
        return c;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) app->tick();
    }

    // Ticks until `done` holds, at most `limit` ticks; the number of ticks run.
    int ticksUntil(int limit, const std::function<bool()>& done) {
        int n = 0;
        while (n < limit && !done()) {
            app->tick();
            ++n;
        }
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<App> app;
    Group* group = nullptr;
    Image* platform = nullptr;
};

}  // namespace engine::test
