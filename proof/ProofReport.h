#pragma once
// The findings of a proof as lines of text, the form a proof run in a helper process hands them
// back in (`vmqotl --prove FILE` prints them), and reading them back.
//
//   proof progress 0.42            any number of these while it works
//   proof verdict proven           proven, noroute or failed
//   proof taps 221 326 528         level frames
//   proof narrowest 45             frames
//   proof chance 0.850             three-star wins per try with a 50 ms timing error
//   proof difficulty 2
//   proof furthest 512.0 230.5     map points
//   proof explored 12 tries 480 frames 83214
//   proof trail 100.0,200.0 101.5,199.0 ...
//   proof message no route found: ...
//   proof end

#include <optional>
#include <string>
#include <string_view>

#include "proof/LevelProver.h"

namespace proof {

/// The progress line for `progress` (0 to 1).
[[nodiscard]] std::string progressLine(float progress);

/// Every line of `findings`, ending with "proof end", each with its newline.
[[nodiscard]] std::string findingsText(const ProofFindings& findings);

/// Reads lines of a report one at a time.
class ReportReader {
  public:
    /// Takes one line (without its newline); lines that are not the report's are ignored.
    void take(std::string_view line);
    /// Whether "proof end" has come.
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] float progress() const { return progress_; }
    /// The findings read so far; whole once ended(). A report without a verdict reads as
    /// failed, saying so.
    [[nodiscard]] const ProofFindings& findings() const { return findings_; }

  private:
    ProofFindings findings_;
    float progress_ = 0;
    bool ended_ = false;
};

}  // namespace proof
