#include "tools/playability/rollout.h"

#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/display/display_object.h"
#include "engine/system/console.h"
#include "engine/touch/touch.h"
#include "levels/level_layout.h"
#include "shell/director.h"
#include "shell/my_ads.h"
#include "tools/runner/script.h"

namespace playability {
namespace {

constexpr double tickMs = engine::App::tickMs;
constexpr double platformTop = 455;

bool onScreen(double x, double y) { return x >= 0 && x <= screenWidth && y >= 0 && y <= screenHeight; }
constexpr double settleMs = 9000;  // after the last drag, for the target to come to rest
constexpr double longestMs = 40000;

// Uniform whole numbers and reals from one generator, so that a trial number fixes a trial.
struct Dice {
    std::mt19937_64 gen;
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); }
    bool chance(double p) { return real(0, 1) < p; }
};

// The level started as kelvora-run --start GameN --level N starts it.
class Game {
public:
    explicit Game(int level) : layout_(*levels::layoutFor(level)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-play-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw engine::EngineError("can't make a temporary folder");
        dataDir_ = pattern;
        engine::AppConfig config;
        config.headless = true;
        config.windowWidth = 320;
        config.windowHeight = 480;
        config.documentsDir = dataDir_;
        config.seed = gameSeed;
        app_ = std::make_unique<engine::App>(config);
        engine::console().setSink([this, sign = winSign(level)](std::string_view line) {
            if (!won_ && line.find(sign) != std::string_view::npos) {
                won_ = true;
                signMs_ = app_->nowMs();
            }
        });
        director_ = std::make_unique<shell::Director>();
        shell::director = director_.get();
        shell::CURRENT_LEVEL = level;
        shell::myAds().video_init();
        shell::director->changeScene("Game" + std::to_string(level));
    }
    ~Game() {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Runs until a win, a sure loss, or `lastMs`, which `beforeTick` may move on as it adds
    // drags before the tick about to run; steps run in the runner's order.
    Outcome run(const std::function<void(std::uint64_t)>& beforeTick, const double& lastMs) {
        Outcome outcome;
        while (!won_ && app_->nowMs() < std::min(lastMs, longestMs) && !lost()) {
            std::uint64_t tick = app_->tickCount() + 1;
            beforeTick(tick);
            for (; next_ < steps_.size() && steps_[next_].tick <= tick; ++next_) {
                const runner::Step& s = steps_[next_].step;
                using Kind = runner::Step::Kind;
                if (s.kind == Kind::down) {
                    pieces_.at(s.lineNumber) = pieceAt(s.x, s.y);
                    engine::touch().queue(engine::TouchPhase::began, s.x, s.y);
                } else if (s.kind == Kind::move) {
                    engine::touch().queue(engine::TouchPhase::moved, s.x, s.y);
                } else if (s.kind == Kind::up) {
                    engine::touch().queue(engine::TouchPhase::ended, s.x, s.y);
                }
            }
            app_->tick();
        }
        outcome.won = won_;
        outcome.signMs = static_cast<int>(std::lround(signMs_));
        outcome.drags = drags_;
        for (std::size_t i = 0; i < drags_.size(); ++i) outcome.drags[i].piece = pieces_[i];
        return outcome;
    }

    // Adds a drag; its lines are numbered by the order they are added.
    void add(const Drag& drag) {
        runner::ScriptLine line;
        line.lineNumber = static_cast<int>(drags_.size());
        line.timeMs = drag.timeMs;
        line.verb = runner::Verb::drag;
        line.numbers = {double(drag.x1), double(drag.y1), double(drag.x2), double(drag.y2),
                        double(drag.durationMs)};
        for (const runner::TimedStep& s : runner::schedule({line}, tickMs)) steps_.push_back(s);
        drags_.push_back(drag);
        pieces_.push_back("-");
    }

    bool idle() const { return next_ == steps_.size(); }

    // The pieces that a touch can drag now, their centres on the screen.
    std::vector<engine::DisplayObject*> draggable() const {
        std::vector<engine::DisplayObject*> found;
        for (std::string_view id : layout_.dragIds) {
            engine::DisplayObject* o = engine::display().findVisibleById(std::string(id));
            if (o && o->hasTouchListener() && onScreen(o->contentCentreX(), o->contentCentreY()))
                found.push_back(o);
        }
        return found;
    }

private:
    // The touch goes to the top-most object under it with a listener: of the pieces, the one
    // made last.
    std::string pieceAt(double x, double y) const {
        std::string found = "-";
        for (const levels::LayoutBody& body : layout_.bodies) {
            if (body.kind == levels::BodyKind::target) continue;
            engine::DisplayObject* o = engine::display().findVisibleById(std::string(body.id));
            if (o && o->hasTouchListener() && o->contains(x, y)) found = std::string(body.id);
        }
        return found;
    }

    // The target lower than it can ever stand on the goal platform, or out to the side: the
    // level is lost whatever follows.
    bool lost() const {
        engine::DisplayObject* target = engine::display().findVisibleById("object");
        if (!target) return true;
        double half = layout_.targetKind == levels::TargetKind::ballTarget
                          ? levels::ballRadius
                          : std::min(target->width(), target->height()) / 2;
        return target->y() > platformTop - half + 3 || target->x() < -50 || target->x() > 370;
    }

    const levels::LevelLayout& layout_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<shell::Director> director_;
    bool won_ = false;
    double signMs_ = 0;
    std::vector<runner::TimedStep> steps_;
    std::size_t next_ = 0;
    std::vector<Drag> drags_;
    std::vector<std::string> pieces_;
};

// A whole ms at which a script line starts on `tick`.
int msOfTick(std::uint64_t tick) {
    int ms = static_cast<int>(std::floor(double(tick) * tickMs));
    while (runner::firstTickAtOrAfter(ms, tickMs) < tick) ++ms;
    return ms;
}

// Where a grabbed piece is taken: out to a side, shoved along, or lifted; the finger stays
// on the screen, as a player's must.
Drag motion(Dice& dice, int x, int y) {
    Drag d;
    d.x1 = x;
    d.y1 = y;
    int side = dice.chance(0.5) ? 1 : -1;
    double kind = dice.real(0, 1);
    if (kind < 0.55) {
        d.x2 = side > 0 ? dice.whole(290, 320) : dice.whole(0, 30);
        d.y2 = y + dice.whole(-50, 15);
        d.durationMs = dice.whole(100, 1500);
    } else if (kind < 0.8) {
        d.x2 = x + side * dice.whole(20, 160);
        d.y2 = y + dice.whole(-20, 10);
        d.durationMs = dice.whole(300, 3000);
    } else {
        d.x2 = x + dice.whole(-150, 150);
        d.y2 = y - dice.whole(40, 250);
        d.durationMs = dice.whole(200, 1500);
    }
    d.x2 = std::clamp(d.x2, 0, screenWidth);
    d.y2 = std::clamp(d.y2, 0, screenHeight);
    return d;
}

}  // namespace

std::string winSign(int level) {
    return level == 75 ? "interstitial shown" : "CURRENT_LEVEL after saving: " + std::to_string(level + 1);
}

Outcome searchTrial(int level, std::uint64_t trial) {
    Dice dice{std::mt19937_64(trial * 1000 + static_cast<std::uint64_t>(level))};
    Game game(level);
    const int planned = trial == 0 ? 0 : dice.whole(1, 6);  // trial 0: does it win untouched?
    double nextMs = dice.whole(100, 2000);
    double lastMs = settleMs;
    int done = 0;
    auto choose = [&](std::uint64_t tick) {
        const double now = double(tick) * tickMs;
        if (done == planned || now < nextMs || !game.idle()) return;
        std::vector<engine::DisplayObject*> pieces = game.draggable();
        if (pieces.empty()) {
            nextMs = now + 250;
            lastMs = std::max(lastMs, now + settleMs);
            return;
        }
        engine::DisplayObject* piece = pieces[dice.whole(0, int(pieces.size()) - 1)];
        Drag d = motion(dice, int(std::lround(piece->contentCentreX())),
                        int(std::lround(piece->contentCentreY())));
        d.timeMs = msOfTick(tick);
        game.add(d);
        ++done;
        nextMs = d.timeMs + d.durationMs + dice.whole(50, 3000);
        lastMs = d.timeMs + d.durationMs + settleMs;
    };
    return game.run(choose, lastMs);
}

Outcome replay(int level, const std::vector<Drag>& drags) {
    Game game(level);
    double lastMs = settleMs;
    for (const Drag& d : drags) {
        game.add(d);
        lastMs = std::max(lastMs, double(d.timeMs + d.durationMs) + settleMs);
    }
    return game.run([](std::uint64_t) {}, lastMs);
}

}  // namespace playability
