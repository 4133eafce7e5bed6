#include "editor/LevelProof.h"

// On the desktop the proof runs in a helper process: the game itself, started with --prove and
// given the level file on its standard input, prints its findings as lines (proof/ProofReport.h)
// that tick() reads without waiting. The level plays in that process's own headless world, so
// nothing of it shares the game's director, sounds or save, and no frame of the game waits for
// it. Where no helper can be started (the browser, or a helper that will not start), the same
// proof runs in slices of a few milliseconds a frame, in a director world of its own
// (proof/SlicedProof.h).

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "editor/SharedLevel.h"
#include "engine/base/Log.h"
#include "proof/ProofReport.h"
#include "proof/SlicedProof.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#define VMQ_PROOF_HELPER 1
#else
#define VMQ_PROOF_HELPER 0
#endif

#if VMQ_PROOF_HELPER
extern char** environ;
#endif

namespace leveledit {

namespace {

std::vector<std::string>& helperCommand() {
    static std::vector<std::string> command;
    return command;
}

ProofOutcome outcomeOf(const proof::ProofFindings& f) {
    ProofOutcome o;
    switch (f.verdict) {
        case proof::Verdict::Proven:
            o.verdict = ProofVerdict::Proven;
            break;
        case proof::Verdict::NoRoute:
            o.verdict = ProofVerdict::NoRoute;
            break;
        case proof::Verdict::Failed:
            o.verdict = ProofVerdict::Failed;
            break;
        case proof::Verdict::Running:
            o.verdict = ProofVerdict::Running;
            break;
    }
    for (const long t : f.tapFrames) o.tapFrames.push_back(static_cast<int>(t));
    o.trail = f.trail;
    o.narrowestWindowFrames = f.narrowestWindowFrames;
    o.chance = f.chance;
    o.difficulty = f.difficulty;
    o.furthest = f.furthest;
    o.message = f.message;
    return o;
}

}  // namespace

/// How long one tick may work on a proof in slices.
constexpr auto kSlice = std::chrono::milliseconds(3);

struct ProofRunner::Impl {
    bool started = false;
    std::unique_ptr<proof::SlicedProof> sliced;
    ProofOutcome outcome;
    float progress = 0;
    proof::ReportReader reader;
#if VMQ_PROOF_HELPER
    pid_t pid = -1;
    int fd = -1;         // our end of the helper's standard input and output
    std::string toSend;  // the level file, as much as the helper has not taken yet
    size_t sent = 0;
    std::string received;  // the start of a line not yet whole
#endif

    void fail(std::string message) {
        outcome = ProofOutcome{};
        outcome.verdict = ProofVerdict::Failed;
        outcome.message = std::move(message);
        progress = 1;
    }

    void stopHelper() {
#if VMQ_PROOF_HELPER
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (pid > 0) {
            // Only our own helper, by its id; it holds nothing that needs an orderly end.
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid = -1;
        toSend.clear();
        sent = 0;
        received.clear();
#endif
    }

    bool startHelper(std::string level) {
#if VMQ_PROOF_HELPER
        const std::vector<std::string>& command = helperCommand();
        if (command.empty()) return false;
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            vmq::logError("the level check: no channel to its helper ({})", std::strerror(errno));
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t child = -1;
        const int rc = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
        if (rc != 0) {
            ::close(pair[0]);
            vmq::logError("the level check: {} could not be started ({})", command[0],
                          std::strerror(rc));
            return false;
        }
        pid = child;
        fd = pair[0];
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        toSend = std::move(level);
        sent = 0;
        return true;
#else
        (void)level;
        return false;
#endif
    }

    /// Hands the helper what it still waits for and reads what it has said, never waiting.
    void pump() {
#if VMQ_PROOF_HELPER
        if (fd < 0) return;
        while (sent < toSend.size()) {
            const ssize_t n = ::send(fd, toSend.data() + sent, toSend.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;  // full for now, or the helper has gone (read below tells which)
        }
        if (sent >= toSend.size() && !toSend.empty()) {
            ::shutdown(fd, SHUT_WR);  // the end of the file: the helper starts
            toSend.clear();
        }
        char buf[16384];
        bool closed = false;
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                received.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
#if EAGAIN == EWOULDBLOCK  // one value here (POSIX lets the two differ)
            const bool wouldBlock = errno == EAGAIN;
#else
            const bool wouldBlock = errno == EAGAIN || errno == EWOULDBLOCK;
#endif
            closed = n == 0 || !wouldBlock;
            break;
        }
        size_t start = 0;
        for (size_t nl; (nl = received.find('\n', start)) != std::string::npos; start = nl + 1)
            reader.take(std::string_view(received).substr(start, nl - start));
        received.erase(0, start);
        progress = reader.progress();
        if (reader.ended()) {
            outcome = outcomeOf(reader.findings());
            stopHelper();
        } else if (closed) {
            stopHelper();
            fail("the level check stopped before it had an answer");
        }
#endif
    }
};

void ProofRunner::setHelperCommand(std::vector<std::string> command) {
    helperCommand() = std::move(command);
}

ProofRunner::ProofRunner() : impl_(std::make_unique<Impl>()) {}
ProofRunner::~ProofRunner() {
    impl_->stopHelper();
}

void ProofRunner::start(std::string levelFile) {
    cancel();
    Impl& m = *impl_;
    m.started = true;
    std::string error;
    // A level the game would not play is answered at once, with what is wrong with it.
    const std::optional<SharedLevel> level = checkSharedLevel(levelFile, "the level", error);
    if (!level) {
        m.fail(error);
        return;
    }
    if (m.startHelper(std::move(levelFile))) return;
    // The level as the proof plays it: its stars are kept nowhere.
    auto own = std::make_shared<levelplay::OwnLevel>(*level->own);
    own->starsKey.clear();
    m.sliced = std::make_unique<proof::SlicedProof>(std::move(own));
}

void ProofRunner::cancel() {
    impl_->stopHelper();
    *impl_ = Impl{};
}

void ProofRunner::tick() {
    if (!running()) return;
    Impl& m = *impl_;
    if (!m.sliced) {
        m.pump();
        return;
    }
    if (m.sliced->advance(proof::Clock::now() + kSlice)) {
        m.outcome = outcomeOf(m.sliced->findings());
        m.sliced.reset();
    } else {
        m.progress = m.sliced->progress();
    }
}

bool ProofRunner::running() const {
    return impl_->started && impl_->outcome.verdict == ProofVerdict::Running;
}
bool ProofRunner::finished() const {
    return impl_->started && impl_->outcome.verdict != ProofVerdict::Running;
}
float ProofRunner::progress() const {
    return finished() ? 1.0f : impl_->progress;
}
const ProofOutcome& ProofRunner::outcome() const {
    return impl_->outcome;
}

}  // namespace leveledit
