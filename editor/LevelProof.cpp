#include "editor/LevelProof.h"

#include <utility>

// Until the in-game route search is in, every proof ends at once as failed, saying so: no level
// is ever reported as proven without a route.

namespace leveledit {

struct ProofRunner::Impl {
    bool started = false;
    std::string file;
    ProofOutcome outcome;
};

ProofRunner::ProofRunner() : impl_(std::make_unique<Impl>()) {}
ProofRunner::~ProofRunner() = default;

void ProofRunner::start(std::string levelFile) {
    impl_->started = true;
    impl_->file = std::move(levelFile);
    impl_->outcome = ProofOutcome{};
}

void ProofRunner::cancel() {
    impl_->started = false;
    impl_->outcome = ProofOutcome{};
}

void ProofRunner::tick() {
    if (impl_->started && impl_->outcome.verdict == ProofVerdict::Running) {
        impl_->outcome.verdict = ProofVerdict::Failed;
        impl_->outcome.message = "the route search is not available in this build";
    }
}

bool ProofRunner::running() const {
    return impl_->started && impl_->outcome.verdict == ProofVerdict::Running;
}
bool ProofRunner::finished() const {
    return impl_->started && impl_->outcome.verdict != ProofVerdict::Running;
}
float ProofRunner::progress() const {
    return finished() ? 1.0f : 0.0f;
}
const ProofOutcome& ProofRunner::outcome() const {
    return impl_->outcome;
}

}  // namespace leveledit
