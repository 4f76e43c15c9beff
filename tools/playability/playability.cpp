// kelvora-play: for each level asked for, searches for short drag scripts that win it,
// shortens each, checks it through kelvora-run, and writes the one that most near misses
// still win (the least fussy for a player, and the least fragile as test data) as
// DIR/levelNN.txt.
//
// Trials are numbered; trial k of level n always plays the same drags, and the candidates are
// the lowest-numbered winning trials, so a search repeats whatever --jobs is. Each trial is a
// forked process (the engine allows one App per process).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_layout.h"
#include "tools/playability/rollout.h"

namespace {

namespace fs = std::filesystem;
using playability::Drag;
using playability::Outcome;

constexpr int nearMisses = 20;   // replays with the drags a little off, to judge fairness
constexpr int quitAfterMs = 300; // after the win sign

const char* const usageText =
    "usage: kelvora-play [--jobs N] [--tries N] [--out DIR] LEVEL|FROM-TO ...\n"
    "  --jobs N   trials at a time (default: the number of cores)\n"
    "  --tries N  trials per level at most (default 20000)\n"
    "  --wins N   winning trials to choose from, the most forgiving kept (default 5)\n"
    "  --out DIR  where the scripts go (default: the current folder)\n"
    "  --trial N:K  play only trial K of level N and print its script\n";

int wholeNumber(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) {
        std::cerr << "kelvora-play: not a whole number: '" << text << "'\n" << usageText;
        std::exit(2);
    }
    return value;
}

// The script as kelvora-run reads it; the comment names the pieces in the order moved.
std::string scriptText(int level, const Outcome& win) {
    std::string moved;
    for (const Drag& d : win.drags) moved += (moved.empty() ? "" : ", ") + d.piece;
    std::ostringstream text;
    text << "# level " << level << ": moves " << (moved.empty() ? "nothing" : moved) << "\n";
    for (const Drag& d : win.drags)
        text << d.timeMs << " drag " << d.x1 << " " << d.y1 << " " << d.x2 << " " << d.y2 << " "
             << d.durationMs << "\n";
    text << win.signMs + quitAfterMs << " quit\n";
    return text.str();
}

void writeOutcome(const fs::path& file, const Outcome& o) {
    std::ofstream out(file);
    out << o.won << " " << o.signMs << "\n";
    for (const Drag& d : o.drags)
        out << d.timeMs << " " << d.x1 << " " << d.y1 << " " << d.x2 << " " << d.y2 << " "
            << d.durationMs << " " << d.piece << "\n";
}

std::optional<Outcome> readOutcome(const fs::path& file) {
    std::ifstream in(file);
    Outcome o;
    if (!(in >> o.won >> o.signMs)) return std::nullopt;
    Drag d;
    while (in >> d.timeMs >> d.x1 >> d.y1 >> d.x2 >> d.y2 >> d.durationMs >> d.piece)
        o.drags.push_back(d);
    return o;
}

// The drags a little off, as a player's hand would be: times by up to 80 ms, the grab by up
// to 3 and the release by up to 10 units, the speed by up to 15 %.
std::vector<Drag> nearMiss(const std::vector<Drag>& drags, int level, int k) {
    std::mt19937_64 gen(static_cast<std::uint64_t>(level) * 100 + static_cast<std::uint64_t>(k));
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    std::vector<Drag> off = drags;
    int freeFrom = 0;
    for (Drag& d : off) {
        d.timeMs = std::max({0, freeFrom, d.timeMs + whole(-80, 80)});
        d.x1 = std::clamp(d.x1 + whole(-3, 3), 0, playability::screenWidth);
        d.y1 = std::clamp(d.y1 + whole(-3, 3), 0, playability::screenHeight);
        d.x2 = std::clamp(d.x2 + whole(-10, 10), 0, playability::screenWidth);
        d.y2 = std::clamp(d.y2 + whole(-10, 10), 0, playability::screenHeight);
        d.durationMs = std::max(20, d.durationMs * whole(85, 115) / 100);
        freeFrom = d.timeMs + d.durationMs + 40;
    }
    return off;
}

// Runs `args` with standard output and error to `log`, no shell between: whether it exited 0.
bool runsWell(const std::vector<std::string>& args, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(127);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The written script played by kelvora-run itself, the judge of what the test will see.
bool winsInRunner(const fs::path& runnerProgram, int level, const std::string& script,
                  const fs::path& work) {
    fs::create_directories(work / "data");
    std::ofstream(work / "script.txt") << script;
    const std::vector<std::string> args{runnerProgram.string(), "--start", "Game" + std::to_string(level),
                                        "--level", std::to_string(level), "--seed",
                                        std::to_string(playability::gameSeed), "--data-dir",
                                        (work / "data").string(), (work / "script.txt").string()};
    if (!runsWell(args, work / "out.txt")) return false;
    std::ifstream in(work / "out.txt");
    std::stringstream out;
    out << in.rdbuf();
    return out.str().find(playability::winSign(level)) != std::string::npos;
}

enum class Phase { searching, shortening, checking, nearMisses, done, failed };

struct Job {
    enum class Kind { trial, replay, runner } kind;
    Phase phase;  // of its level when it was started
    int level;
    std::uint64_t trial = 0;   // kind trial
    std::vector<Drag> drags;   // kind replay
    std::string script;        // kind runner
};

// A winning trial, shortened and tried with near misses before one is kept.
struct Candidate {
    std::uint64_t trial;
    Outcome win;
    int missesWon = -1;  // -1: not judged, or kelvora-run did not win it
};

struct Level {
    explicit Level(int n) : number(n) {}
    int number;
    Phase phase = Phase::searching;
    std::uint64_t nextTrial = 0;
    std::set<std::uint64_t> trialsOut;
    std::vector<Candidate> wins;  // by trial
    std::size_t current = 0;      // the candidate being shortened, checked or judged
    std::size_t dropAt = 0;       // shortening: the drag tried without next
    bool jobOut = false;          // shortening and checking go one job at a time
    int missesOut = 0, missesBack = 0, missesWon = 0;
    std::uint64_t trialsRun = 0;  // when the search ended
    Candidate& candidate() { return wins[current]; }
};

class Search {
public:
    Search(std::vector<int> levels, int jobs, std::uint64_t tries, std::size_t wanted, fs::path out)
        : jobs_(jobs), tries_(tries), wanted_(wanted), out_(std::move(out)) {
        for (int n : levels) levels_.emplace_back(n);
        work_ = fs::temp_directory_path() / ("kelvora-play-" + std::to_string(getpid()));
        fs::create_directories(work_);
        runner_ = fs::canonical("/proc/self/exe").parent_path() / "kelvora-run";
    }
    ~Search() { fs::remove_all(work_); }

    int run() {
        for (;;) {
            while (int(running_.size()) < jobs_) {
                std::optional<Job> job = nextJob();
                if (!job) break;
                start(*job);
            }
            if (running_.empty()) break;
            collect();
        }
        int unsolved = 0;
        for (const Level& l : levels_) unsolved += l.phase != Phase::done;
        return unsolved == 0 ? 0 : 1;
    }

private:
    std::optional<Job> nextJob() {
        // Levels past their search first: each has one job at a time, and a search can wait.
        for (Level& l : levels_) {
            if (l.jobOut) continue;
            if (l.phase == Phase::shortening) {
                l.jobOut = true;
                std::vector<Drag> fewer = l.candidate().win.drags;
                fewer.erase(fewer.begin() + long(l.dropAt));
                return Job{Job::Kind::replay, l.phase, l.number, 0, fewer, {}};
            }
            if (l.phase == Phase::checking) {
                l.jobOut = true;
                return Job{Job::Kind::runner, l.phase, l.number, 0, {},
                           scriptText(l.number, l.candidate().win)};
            }
            if (l.phase == Phase::nearMisses && l.missesOut < nearMisses)
                return Job{Job::Kind::replay, l.phase, l.number, 0,
                           nearMiss(l.candidate().win.drags, l.number, l.missesOut++), {}};
        }
        // Then trials, to the level with the fewest so far.
        Level* pick = nullptr;
        for (Level& l : levels_) {
            if (l.phase != Phase::searching || l.wins.size() >= wanted_ || l.nextTrial >= tries_)
                continue;
            if (!pick || l.nextTrial < pick->nextTrial) pick = &l;
        }
        if (!pick) return std::nullopt;
        pick->trialsOut.insert(pick->nextTrial);
        return Job{Job::Kind::trial, Phase::searching, pick->number, pick->nextTrial++, {}, {}};
    }

    void start(const Job& job) {
        fs::path result = work_ / ("job" + std::to_string(jobCount_++));
        std::cout.flush();
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("kelvora-play: fork");
            std::exit(1);
        }
        if (pid == 0) {
            int code = 0;
            try {
                Outcome o;
                if (job.kind == Job::Kind::trial) {
                    o = playability::searchTrial(job.level, job.trial);
                } else if (job.kind == Job::Kind::replay) {
                    o = playability::replay(job.level, job.drags);
                } else {
                    fs::path work = result;
                    work += ".run";
                    o.won = winsInRunner(runner_, job.level, job.script, work);
                    fs::remove_all(work);
                }
                writeOutcome(result, o);
            } catch (const std::exception& e) {
                std::cerr << "kelvora-play: level " << job.level << ": " << e.what() << "\n";
                code = 1;
            }
            std::cerr.flush();
            _exit(code);
        }
        running_[pid] = {job, result};
    }

    void collect() {
        int status = 0;
        pid_t pid = wait(&status);
        if (pid < 0) {
            std::perror("kelvora-play: wait");
            std::exit(1);
        }
        auto found = running_.find(pid);
        if (found == running_.end()) return;
        auto [job, file] = found->second;
        running_.erase(found);
        std::optional<Outcome> o = readOutcome(file);
        fs::remove(file);
        if (!o) o = Outcome{};  // a failed child counts as no win
        Level& l = *std::find_if(levels_.begin(), levels_.end(),
                                 [&](const Level& x) { return x.number == job.level; });
        if (job.kind == Job::Kind::trial) l.trialsOut.erase(job.trial);
        if (job.phase != l.phase) return;  // a trial that lost the race to a lower win
        switch (l.phase) {
        case Phase::searching: afterTrial(l, job.trial, *o); break;
        case Phase::shortening: afterShortening(l, *o); break;
        case Phase::checking: afterCheck(l, o->won); break;
        case Phase::nearMisses: afterNearMiss(l, o->won); break;
        case Phase::done:
        case Phase::failed: break;
        }
    }

    // The search ends with the lowest-numbered wins, once no lower trial is still out.
    void afterTrial(Level& l, std::uint64_t trial, const Outcome& o) {
        if (o.won) {
            auto at = std::find_if(l.wins.begin(), l.wins.end(),
                                   [&](const Candidate& c) { return c.trial > trial; });
            l.wins.insert(at, Candidate{trial, o});
        }
        std::size_t settled = 0;
        for (const Candidate& c : l.wins)
            settled += l.trialsOut.empty() || c.trial < *l.trialsOut.begin();
        const bool exhausted = l.nextTrial >= tries_ && l.trialsOut.empty();
        if (settled < wanted_ && !exhausted) return;
        if (l.wins.size() > wanted_) l.wins.resize(wanted_);
        l.trialsRun = l.trialsOut.empty() ? l.nextTrial : *l.trialsOut.begin();
        if (l.wins.empty()) {
            l.phase = Phase::failed;
            std::cout << "level " << l.number << ": no win in " << tries_ << " trials" << std::endl;
            return;
        }
        startCandidate(l, 0);
    }

    void startCandidate(Level& l, std::size_t index) {
        l.current = index;
        l.dropAt = 0;
        l.missesOut = l.missesBack = l.missesWon = 0;
        l.phase = l.candidate().win.drags.size() > 1 ? Phase::shortening : Phase::checking;
    }

    // Drops each drag in turn that the win does without.
    void afterShortening(Level& l, const Outcome& o) {
        l.jobOut = false;
        Outcome& win = l.candidate().win;
        if (o.won) {
            win = o;
        } else {
            ++l.dropAt;
        }
        if (l.dropAt >= win.drags.size() || win.drags.size() <= 1) l.phase = Phase::checking;
    }

    void afterCheck(Level& l, bool won) {
        l.jobOut = false;
        if (won) {
            l.phase = Phase::nearMisses;
            return;
        }
        // The search's play and the runner's differ: worth knowing; the candidate is dropped.
        std::cout << "level " << l.number << ": trial " << l.candidate().trial
                  << " won in the search but not in kelvora-run" << std::endl;
        nextCandidate(l);
    }

    void afterNearMiss(Level& l, bool won) {
        ++l.missesBack;
        l.missesWon += won;
        if (l.missesBack < nearMisses) return;
        l.candidate().missesWon = l.missesWon;
        nextCandidate(l);
    }

    // Of the candidates, the one that most near misses win; the first of equals.
    void nextCandidate(Level& l) {
        if (l.current + 1 < l.wins.size()) return startCandidate(l, l.current + 1);
        const Candidate* best = nullptr;
        for (const Candidate& c : l.wins)
            if (c.missesWon >= 0 && (!best || c.missesWon > best->missesWon)) best = &c;
        if (!best) {
            l.phase = Phase::failed;
            std::cout << "level " << l.number << ": no win that kelvora-run repeats" << std::endl;
            return;
        }
        l.phase = Phase::done;
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.txt", l.number);
        fs::create_directories(out_);
        std::ofstream(out_ / name) << scriptText(l.number, best->win);
        std::cout << "level " << l.number << ": " << l.wins.size() << " win(s) in " << l.trialsRun
                  << " trials; kept trial " << best->trial << ": " << best->win.drags.size()
                  << " drag(s), win shown at " << best->win.signMs << " ms, " << best->missesWon
                  << "/" << nearMisses << " near misses win" << std::endl;
    }

    int jobs_;
    std::uint64_t tries_;
    std::size_t wanted_;
    fs::path out_, work_, runner_;
    std::vector<Level> levels_;
    std::map<pid_t, std::pair<Job, fs::path>> running_;
    std::uint64_t jobCount_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int jobs = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    std::uint64_t tries = 20000;
    std::size_t wins = 5;
    fs::path out = ".";
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usageText;
            return 0;
        }
        if (arg == "--trial" && i + 1 < argc) {
            std::string value = argv[++i];
            std::size_t colon = value.find(':');
            int level = wholeNumber(value.substr(0, colon));
            if (colon == std::string::npos || !levels::layoutFor(level)) {
                std::cerr << "kelvora-play: --trial takes LEVEL:TRIAL\n";
                return 2;
            }
            Outcome o = playability::searchTrial(level, std::uint64_t(wholeNumber(value.substr(colon + 1))));
            std::cout << (o.won ? "" : "# not won\n") << scriptText(level, o);
            return 0;
        }
        if ((arg == "--jobs" || arg == "--tries" || arg == "--wins" || arg == "--out") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--jobs") jobs = std::max(1, wholeNumber(value));
            if (arg == "--tries") tries = std::uint64_t(std::max(1, wholeNumber(value)));
            if (arg == "--wins") wins = std::size_t(std::max(1, wholeNumber(value)));
            if (arg == "--out") out = value;
            continue;
        }
        std::size_t dash = arg.find('-');
        int from = wholeNumber(arg.substr(0, dash));
        int to = dash == std::string::npos ? from : wholeNumber(arg.substr(dash + 1));
        for (int n = from; n <= to; ++n) {
            if (!levels::layoutFor(n)) {
                std::cerr << "kelvora-play: there is no level " << n << "\n";
                return 2;
            }
            levels.push_back(n);
        }
    }
    if (levels.empty()) {
        std::cerr << usageText;
        return 2;
    }
    return Search(levels, jobs, tries, wins, out).run();
}
