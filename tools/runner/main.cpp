// kelvora-run: the game without a window, driven by a script of timed touches (script.h).
// The game's console goes to standard output; only the runner's own errors go to stderr.
// Exit codes: 0 done, 1 the engine, a shot or standard output failed, 2 a bad command line,
// script or press. SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE end the run between ticks; the
// runner then cleans up and ends by that signal.
#include <fcntl.h>
#include <signal.h>  // sigaction
#include <stdlib.h>  // mkdtemp
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/stand_in_settings.h"
#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/system/console.h"
#include "engine/system/file_kind.h"
#include "engine/touch/touch.h"
#include "levels/level_layout.h"
#include "levels/scene/layout_listing.h"
#include "shell/director.h"
#include "shell/my_ads.h"
#include "shell/start_up.h"
#include "tools/runner/script.h"

namespace {

// The reason standard output's first write failed (/dev/full, a full disk), or empty. The run
// ends after the tick it failed in, since all it says from then on is lost.
std::string outputError;

// All the runner's standard output goes through here, flushed at once: stdio drops a buffer it
// could not write, and a later flush or ferror no longer tells why.
void writeOut(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return;
    if (outputError.empty()) outputError = std::strerror(errno);
}

void printLine(std::string_view line) { writeOut(std::string(line) + "\n"); }

// The exit code for a run that ended with `code`: at least 1, said in one line, if the output
// was lost.
int withOutput(int code) {
    if (outputError.empty()) return code;
    std::cerr << "kelvora-run: can't write standard output: " << outputError << "\n";
    return code ? code : 1;
}

// Everything the command line sets. To add an option: a field here and a row in `optionTable`;
// the usage text is made from the rows. An option that acts on the game is read in startGame.
struct RunOptions {
    std::filesystem::path dataDir;  // empty: a new temporary folder
    int windowWidth = 320, windowHeight = 480;
    std::optional<std::uint64_t> seed;
    std::string script;  // a file, or "-" for standard input
    std::optional<int> layout;  // list this level's bodies as built instead of running
    std::string start;          // the first scene; empty: the start-up module's
    std::optional<int> level;   // CURRENT_LEVEL at the start
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The script can't be had: a message of its own, without the usage.
struct ScriptFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
T wholeNumber(const std::string& text, const char* what) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size())
        throw UsageError(std::string(what) + " must be a whole number, not '" + text + "'");
    return value;
}

void setWindow(RunOptions& o, const std::string& text) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError("--window takes WxH, not '" + text + "'");
    int w = wholeNumber<int>(text.substr(0, x), "--window width");
    int h = wholeNumber<int>(text.substr(x + 1), "--window height");
    if (w < 1 || h < 1 || w > 8192 || h > 8192)
        throw UsageError("--window " + text + " is not a size from 1x1 to 8192x8192");
    o.windowWidth = w;
    o.windowHeight = h;
}

struct OptionRow {
    const char* name;
    const char* argument;
    const char* help;
    void (*apply)(RunOptions&, const std::string& value);  // throws UsageError
};

const OptionRow optionTable[] = {
    {"--data-dir", "DIR", "the game's documents directory (default: a new temporary folder)",
     [](RunOptions& o, const std::string& v) { o.dataDir = v; }},
    {"--window", "WxH", "window size the letterbox and @2x pictures are chosen for (default 320x480)",
     setWindow},
    {"--seed", "N", "random seed (default: from the clock)",
     [](RunOptions& o, const std::string& v) { o.seed = wholeNumber<std::uint64_t>(v, "--seed"); }},
    {"--layout", "N", "print level N's bodies as built, before any step, and exit (no SCRIPT)",
     [](RunOptions& o, const std::string& v) { o.layout = wholeNumber<int>(v, "--layout"); }},
    {"--start", "SCENE", "start at this scene (e.g. Game12) instead of the splash screen",
     [](RunOptions& o, const std::string& v) { o.start = v; }},
    {"--level", "N", "CURRENT_LEVEL at the start, 0 to 75",
     [](RunOptions& o, const std::string& v) {
         o.level = wholeNumber<int>(v, "--level");
         if (*o.level < 0 || *o.level > 75) throw UsageError("--level " + v + " is not 0 to 75");
     }},
    {"--ads", "K=V,...", "stand-in advert networks: video, question, inter, more, each 0 or 1 (default all 1)",
     [](RunOptions&, const std::string& v) {
         if (std::string error = engine::ads::applyStandInOptions(v); !error.empty())
             throw UsageError("--ads " + v + ": " + error);
     }},
};

std::string usage() {
    std::string text = "usage: kelvora-run [options] SCRIPT\n"
                       "  SCRIPT          a script file, or - for standard input\n";
    for (const OptionRow& row : optionTable) {
        std::string left = std::string(row.name) + " " + row.argument;
        left.resize(std::max<std::size_t>(left.size() + 1, 16), ' ');
        text += "  " + left + row.help + "\n";
    }
    return text;
}

RunOptions parseOptions(int argc, char** argv) {
    RunOptions options;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            writeOut(usage());
            std::exit(withOutput(0));
        }
        if (arg.size() > 1 && arg[0] == '-') {
            const OptionRow* row = nullptr;
            for (const OptionRow& r : optionTable)
                if (arg == r.name) row = &r;
            if (!row) throw UsageError("unknown option " + arg);
            if (i + 1 >= argc) throw UsageError(arg + " needs " + row->argument);
            row->apply(options, argv[++i]);
        } else if (!haveScript) {
            options.script = arg;
            haveScript = true;
        } else {
            throw UsageError("one script only, not also '" + arg + "'");
        }
    }
    if (!haveScript && !options.layout) throw UsageError("no script given");
    return options;
}

std::string scriptLabel(const std::string& name) { return name == "-" ? "standard input" : name; }

// The signal that asked the run to end (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE), or 0. Set
// by the handler, read between ticks.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void askToStop(int signal) { stopSignal = signal; }

// Without SA_RESTART, so that reading a script from a terminal or a pipe stops at once too.
// SIGPIPE is a reader of the output gone (`| head`): the run has no one to tell, and ends.
// A signal ignored when the runner started (a background job, nohup) stays ignored.
void catchStopSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = askToStop;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Once everything is cleaned up: ends the runner by the signal that stopped it, as the shell
// and whoever started it expect of a program they interrupted.
void endIfStopped() {
    if (!stopSignal) return;
    std::fflush(stdout);
    int signal = stopSignal;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // not reached unless the signal is blocked
}

// Far beyond any script a person or kelvora-play writes (a day of drags is a few kB); what is
// larger is a mistake, /dev/zero say, that would otherwise be read until memory runs out.
constexpr std::size_t maxScriptBytes = 64 << 20;  // 64 MiB

void refuseAllButFilesAndPipes(const std::string& named, mode_t mode) {
    if (!S_ISREG(mode) && !S_ISFIFO(mode))
        throw ScriptFileError(named + " is " + engine::fileKind(mode) + ", not a regular file or a pipe");
}

// All of `fd`, or up to a stop signal (a script cut short by one is never run). Reads at most
// one byte past the bound, so that an endless stream stops too.
std::string readAll(int fd, const std::string& named) {
    std::string text;
    char buffer[65536];
    while (!stopSignal) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxScriptBytes + 1 - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ScriptFileError("can't read " + named + ": " + std::strerror(errno));
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxScriptBytes) throw ScriptFileError(named + " is larger than 64 MiB");
    }
    return text;
}

// A regular file, a pipe, or "-" for standard input, whatever that is.
std::vector<runner::ScriptLine> readScript(const std::string& name) {
    const std::string named = name == "-" ? "standard input" : "the script " + name;
    int fd = 0;
    if (name != "-") {
        // O_NOCTTY: a terminal given as the script is refused below, and is not to become the
        // runner's controlling one meanwhile.
        fd = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            // A socket, or a device with no driver, can't be opened at all: say what it is.
            int error = errno;
            struct stat st {};
            if (::stat(name.c_str(), &st) == 0) refuseAllButFilesAndPipes(named, st.st_mode);
            throw ScriptFileError("can't read " + named + ": " + std::strerror(error));
        }
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd != 0) ::close(fd);
        }
    } closer{fd};
    if (fd != 0) {
        // The kind of what was opened: the name, asked before the open, may be another file by then.
        struct stat st {};
        if (::fstat(fd, &st) != 0) throw ScriptFileError("can't read " + named + ": " + std::strerror(errno));
        refuseAllButFilesAndPipes(named, st.st_mode);
    }
    std::istringstream in(readAll(fd, named));
    return runner::parseScript(in);
}

// The game's part of a run, once the engine stands. --start builds its scene through a
// director of the runner's own, with the advert module made as the main menu makes it.
void startGame(const RunOptions& options) {
    if (options.start.empty()) {
        shell::startUp();
        if (options.level) shell::CURRENT_LEVEL = *options.level;
        return;
    }
    static std::unique_ptr<shell::Director> directorModule;
    directorModule = std::make_unique<shell::Director>();
    shell::director = directorModule.get();
    shell::CURRENT_LEVEL = options.level.value_or(1);
    shell::myAds().video_init();
    shell::director->changeScene(options.start);
    if (shell::director->scene != options.start)
        throw UsageError("--start " + options.start + ": there is no such scene");
}

// --layout: one line per body, the console's own lines (the memory report) left out.
int listLayout(int level) {
    engine::console().setSink([](std::string_view) {});
    std::optional<std::vector<std::string>> lines = levels::layoutListing(level);
    engine::console().setSink(printLine);
    if (!lines) throw UsageError("--layout " + std::to_string(level) + ": that level has no layout");
    for (const std::string& line : *lines) printLine(line);
    return 0;
}

struct Point {
    double x, y;
};

// The documents folder of a run without --data-dir, removed with everything the game wrote
// in it however the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw engine::EngineError("can't make a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (error)
            std::cerr << "kelvora-run: can't remove the temporary folder " << path_.string() << ": "
                      << error.message() << "\n";
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

constexpr std::size_t pathBytes = 4096;  // PATH_MAX: a file name that long is named whole

// Runs ticks until the last step is done, a quit or a stop signal. Returns the exit code.
int play(engine::App& app, runner::StepQueue& steps, const std::string& scriptName) {
    using Kind = runner::Step::Kind;
    auto fail = [&](const runner::Step& step, const std::string& message, int code) {
        std::fflush(stdout);
        std::cerr << "kelvora-run: " << scriptLabel(scriptName) << ": line " << step.lineNumber << ": "
                  << message << "\n";
        return code;
    };
    std::map<int, Point> pressedAt;  // by the press's line; only the presses not yet lifted
    std::vector<runner::Step> due;
    while (!steps.empty() && !stopSignal && outputError.empty()) {
        std::uint64_t tick = app.tickCount() + 1;
        due.clear();
        for (; !steps.empty() && steps.front().tick <= tick; steps.pop()) due.push_back(steps.front().step);

        for (const runner::Step& s : due) {
            switch (s.kind) {
            case Kind::down: engine::touch().queue(engine::TouchPhase::began, s.x, s.y); break;
            case Kind::move: engine::touch().queue(engine::TouchPhase::moved, s.x, s.y); break;
            case Kind::up: engine::touch().queue(engine::TouchPhase::ended, s.x, s.y); break;
            case Kind::press: {
                engine::DisplayObject* object = engine::display().findVisibleById(s.word);
                if (!object)
                    return fail(s, "no visible object with id '" + runner::shown(s.word) + "' at " +
                                       std::to_string(static_cast<long long>(app.nowMs())) + " ms", 2);
                Point p{object->contentCentreX(), object->contentCentreY()};
                pressedAt[s.lineNumber] = p;
                engine::touch().queue(engine::TouchPhase::began, p.x, p.y);
                break;
            }
            case Kind::pressUp: {
                // Never missing: a lift comes a tick after its press, and a press that finds
                // nothing ends the run.
                const auto pressed = pressedAt.find(s.lineNumber);
                if (pressed == pressedAt.end()) break;
                engine::touch().queue(engine::TouchPhase::ended, pressed->second.x, pressed->second.y);
                pressedAt.erase(pressed);  // else a long run keeps every press it made
                break;
            }
            case Kind::shot:
            case Kind::quit: break;
            }
        }
        app.tick();
        for (const runner::Step& s : due) {
            std::string why;
            if (s.kind == Kind::shot && !app.saveFrame(s.word, &why))
                return fail(s, "can't write the picture " + runner::shown(s.word, pathBytes) + ": " + why, 1);
            if (s.kind == Kind::quit) return 0;
        }
    }
    return 0;
}

// The game's run, from the engine's start to its end; the temporary folder outlives the engine.
int run(const RunOptions& options, runner::StepQueue& steps) {
    std::optional<TemporaryFolder> temporary;
    if (options.dataDir.empty()) temporary.emplace();
    engine::AppConfig config;
    config.headless = true;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.documentsDir = temporary ? temporary->path() : options.dataDir;
    config.seed = options.seed;
    engine::App app(config);
    app.console().setSink(printLine);
    if (options.layout) return listLayout(*options.layout);
    startGame(options);
    return play(app, steps, options.script);
}

}  // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG and the run ends by its
    // own error path, cleaning up, rather than killed with a picture cut short.
    std::signal(SIGXFSZ, SIG_IGN);
    RunOptions options;
    std::vector<runner::ScriptLine> script;
    try {
        options = parseOptions(argc, argv);
        if (options.layout && !levels::layoutFor(*options.layout))
            throw UsageError("--layout " + std::to_string(*options.layout) + ": " +
                             (*options.layout < 1 || *options.layout > 75
                                  ? "there is no level of that number (levels 1 to 75)"
                                  : "that level has no layout yet"));
        if (!options.layout)
            script = readScript(options.script);
    } catch (const UsageError& e) {
        endIfStopped();  // the script may be cut short by the signal
        std::cerr << "kelvora-run: " << e.what() << "\n" << usage();
        return 2;
    } catch (const ScriptFileError& e) {
        endIfStopped();
        std::cerr << "kelvora-run: " << e.what() << "\n";
        return 2;
    } catch (const runner::ScriptError& e) {
        endIfStopped();
        std::cerr << "kelvora-run: " << scriptLabel(options.script) << ": " << e.what() << "\n";
        return 2;
    }
    endIfStopped();

    int code = 0;
    try {
        runner::StepQueue steps(std::move(script), engine::App::tickMs);
        code = run(options, steps);
    } catch (const UsageError& e) {
        std::fflush(stdout);
        std::cerr << "kelvora-run: " << e.what() << "\n";
        code = 2;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::cerr << "kelvora-run: " << e.what() << "\n";
        code = 1;
    }
    endIfStopped();  // a closed pipe is said by SIGPIPE, not by a line
    return withOutput(code);
}
