#pragma once
// The heart clock: at most 6 hearts, one back every 3 minutes of wall-clock time, also while
// the game is closed. The truth is in the store ("countmin", "countsec", "cmin", "csec", "tl"
// and the date of the last full save); a screen holds a StaminaClock as its in-memory copy and
// runs these rules on it. The screens' own differences (what they show, which flags they clear)
// stay in the screens.
//
//   StaminaClock clock(currentSaveStore(), systemWallClock());
//   clock.readdata();            // load with credit for the time the game was away
//   if (clock.spendOne()) ...    // start a level
//   clock.countdown();           // once a second on a running screen

#include <string>

#include "stamina/WallClock.h"

class SaveStore;

class StaminaClock {
  public:
    static constexpr int kMaxHearts = 6;
    static constexpr int kMinutesPerHeart = 3;
    static constexpr int kRosesPerHeart = 20;
    static constexpr int kRosesToFill = 100;
    /// The countdown label of a full clock.
    static constexpr const char* kFullText = "满";

    /// What a load with credit found.
    enum class Load {
        NeverSaved,  ///< no full save yet: a full clock (hearts 6)
        Full,        ///< enough time passed: hearts 6, remaining 0:00 written back
        Partial,     ///< remaining time reduced by the time passed; nothing saved
    };
    // A wall clock behind the saved date credits no time and moves the saved date to now
    // (only the date keys are written); the load is then Full or Partial by the stored
    // remaining time alone, so a full clock never shows 0 hearts.

    /// Both references must outlive the clock. All fields start at 0.
    StaminaClock(SaveStore& store, const WallClock& wall);

    // The copy, named after the keys. Hearts `tl`; remaining time `countmin`:`countsec`;
    // next-heart countdown `cmin`:`csec`.
    int tl = 0;
    int countmin = 0;
    int countsec = 0;
    int cmin = 0;
    int csec = 0;

    /// Loads the remaining time and credits the wall-clock time since the last full save.
    /// Sets `tl` by the general rule (see Load); does not touch `cmin`/`csec`.
    Load readdata();

    /// Reads "countmin" and "countsec" as they are (no credit for time away) and derives the
    /// hearts from them, as the pause and game-over panels do before spending a heart.
    void loadRemaining();

    /// Full save: writes the local date, then "countmin", "countsec" and "tl" (a value the
    /// store already holds is not written again).
    void savedate();

    /// Spends one heart if there is one (false, and nothing changes, when `tl` < 1): hearts − 1,
    /// remaining + 3 minutes (a full clock's countdown becomes 3:00 too), then a full save.
    [[nodiscard]] bool spendOne();

    /// Gives one heart back after a won level (readdata first, then −3 minutes when any are
    /// left, hearts + 1, full save; negative stored minutes count as full everywhere).
    void refundOne();

    /// A bought heart: remaining − 3 minutes, full when that goes negative; writes the four
    /// clock values and takes 20 roses off "meigui". Returns the roses left.
    int addOneHeart();

    /// A bought full clock: full at once, writes the four values, takes 100 roses off
    /// "meigui". Returns the roses left.
    int fillUp();

    /// One second passes on a running screen (the steps after the requests): nothing when full;
    /// else both times lose a second, the countdown wraps to 3:00 between hearts, the hearts
    /// follow and the four values are written. Returns the label text to show for this second
    /// ("0:00" between hearts, "满" at the last one), or "" when the clock was already full.
    /// Minutes never go below zero: a copy that falls behind a full stored clock becomes full.
    std::string countdown();

    /// Makes the clock full: remaining and countdown 0:00, hearts 6.
    void setFull();

    /// Reloads "countmin", "countsec" and "cmin" from the store (`csec` from "countsec");
    /// a remaining 0:00 or negative minutes becomes a full clock. Hearts follow.
    void reloadFromStore();

    /// Re-reads "countmin" (a refund may have changed it); when the stored clock is full
    /// (negative minutes, or 0:00) the copy becomes full too. Returns whether it did.
    bool rereadRemainingMinutes();

    /// Derives the next-heart countdown from the remaining time.
    void deriveCountdown();

    /// Remaining 0:00 (or negative minutes, as a refund can leave).
    [[nodiscard]] bool isFull() const;

    /// Hearts that the remaining time stands for: 6 when full, else 5 − countmin / 3.
    [[nodiscard]] int heartsFromRemaining() const;

    /// The countdown label: "%d:%02d" of cmin and csec, or "满" when full.
    [[nodiscard]] std::string countdownText() const;

    /// The heart sprite's frame for `tl`, "heart%d.png" ("" for a negative count: hidden).
    [[nodiscard]] std::string heartFrameName() const;

    /// Writes "cmin", "csec", "countmin", "countsec" (those that changed).
    void writeClock() const;

  private:
    int takeRoses(int roses) const;
    /// Writes the six date keys of `at` (those that changed).
    void writeDate(const LocalTime& at) const;
    /// Writes "countmin", "countsec", "cmin", "csec" (those that changed), in that order.
    void writeRemainingThenCountdown() const;
    /// Writes `key` unless the store already holds `value` (each write is a disk sync).
    void writeIfChanged(const char* key, int value) const;

    SaveStore& store_;
    const WallClock& wall_;
};
