#include "stamina/StaminaClock.h"

#include <fmt/format.h>

#include <limits>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"

namespace sk = savedkey;

StaminaClock::StaminaClock(SaveStore& store, const WallClock& wall) : store_(store), wall_(wall) {}

StaminaClock::Load StaminaClock::readdata() {
    LocalTime saved;
    saved.year = store_.getInteger(sk::kYear, 0);
    saved.mon = store_.getInteger(sk::kMon, 0);
    saved.day = store_.getInteger(sk::kDay, 0);
    saved.hour = store_.getInteger(sk::kHour, 0);
    saved.min = store_.getInteger(sk::kMin, 0);
    saved.sec = store_.getInteger(sk::kSec, 0);
    countmin = store_.getInteger(sk::kCountMin, 0);
    countsec = store_.getInteger(sk::kCountSec, 0);

    if (saved.year == 0 && saved.mon == 0 && saved.day == 0 && saved.hour == 0 && saved.min == 0 &&
        saved.sec == 0) {
        tl = kMaxHearts;
        return Load::NeverSaved;
    }

    // Elapsed time, field by field, borrowing right to left; months count as 30 days.
    const LocalTime now = wall_.now();
    int years = now.year - saved.year;
    int months = now.mon - saved.mon;
    int days = now.day - saved.day;
    int hours = now.hour - saved.hour;
    int minutes = now.min - saved.min;
    int seconds = now.sec - saved.sec;
    if (seconds < 0) {
        seconds += 60;
        --minutes;
    }
    if (minutes < 0) {
        minutes += 60;
        --hours;
    }
    if (hours < 0) {
        hours += 24;
        --days;
    }
    if (days < 0) {
        days += 30;
        --months;
    }
    if (months < 0) {
        months += 12;
        --years;
    }

    // The saved moment is ahead of the wall clock (a wrong clock later corrected, a
    // daylight-saving change, travel west): no time away is credited, so moving the clock
    // never gains hearts, and the saved moment moves back to now so the clock refills from
    // here at its normal pace instead of waiting for the saved moment to come round.
    if (years < 0) {
        years = months = days = hours = minutes = seconds = 0;
        writeDate(now);
    }

    const bool anHourOrMore = years > 0 || months > 0 || days > 0 || hours > 0;
    if (anHourOrMore || countmin < minutes || (countmin == minutes && countsec <= seconds)) {
        setFull();
        writeIfChanged(sk::kCountMin, countmin);
        writeIfChanged(sk::kCountSec, countsec);
        return Load::Full;
    }

    countsec -= seconds;
    if (countsec < 0) {
        countsec += 60;
        --countmin;
    }
    countmin -= minutes;
    if (countmin < 0) countmin = 0;
    tl = heartsFromRemaining();
    return Load::Partial;
}

void StaminaClock::loadRemaining() {
    countmin = store_.getInteger(sk::kCountMin, 0);
    countsec = store_.getInteger(sk::kCountSec, 0);
    tl = heartsFromRemaining();
}

void StaminaClock::savedate() {
    const SaveBatch batch(store_);  // the date and the clock are one save
    writeDate(wall_.now());
    writeIfChanged(sk::kCountMin, countmin);
    writeIfChanged(sk::kCountSec, countsec);
    writeIfChanged(sk::kTl, tl);
}

bool StaminaClock::spendOne() {
    if (tl < 1) return false;
    // Negative minutes left by a refund stand for a full clock; spending from it starts a
    // fresh three minutes rather than a shortened one.
    if (isFull()) {
        countmin = 0;
        countsec = 0;
    }
    --tl;
    countmin += kMinutesPerHeart;
    if (countmin == kMinutesPerHeart && countsec == 0) {
        cmin = kMinutesPerHeart;
        csec = 0;
    }
    savedate();
    return true;
}

void StaminaClock::refundOne() {
    const int before = tl;
    if (readdata() == Load::NeverSaved) tl = before;
    if (countmin > 0) countmin -= kMinutesPerHeart;
    if (tl < kMaxHearts) ++tl;
    savedate();
}

int StaminaClock::addOneHeart() {
    countmin -= kMinutesPerHeart;
    if (isFull()) {
        setFull();
    } else {
        tl = heartsFromRemaining();
    }
    writeRemainingThenCountdown();
    return takeRoses(kRosesPerHeart);
}

int StaminaClock::fillUp() {
    setFull();
    writeRemainingThenCountdown();
    return takeRoses(kRosesToFill);
}

std::string StaminaClock::countdown() {
    if (cmin == 0 && csec == 0 && countmin == 0 && countsec == 0) return {};

    --csec;
    --countsec;
    if (csec < 0) {
        csec += 60;
        --cmin;
    }
    if (countsec < 0) {
        countsec += 60;
        --countmin;
    }
    if (countmin < 0) {
        // Another screen made the stored clock full (a refund or a credited load) while this
        // copy still counted: catch up with it instead of counting below zero.
        setFull();
        writeClock();
        return countdownText();
    }

    std::string shown = fmt::format("{}:{:02d}", cmin, csec);
    if (cmin == 0 && csec == 0) {
        if (countmin > 2) {
            cmin = kMinutesPerHeart;
            csec = 0;
        } else {
            cmin = countmin;
            csec = countsec;
            if (isFull()) shown = countdownText();
        }
    }
    tl = heartsFromRemaining();
    writeClock();
    return shown;
}

void StaminaClock::setFull() {
    countmin = 0;
    countsec = 0;
    cmin = 0;
    csec = 0;
    tl = kMaxHearts;
}

void StaminaClock::reloadFromStore() {
    countmin = store_.getInteger(sk::kCountMin, 0);
    countsec = store_.getInteger(sk::kCountSec, 0);
    cmin = store_.getInteger(sk::kCMin, 0);
    csec = countsec;
    if (isFull()) {
        setFull();
    } else {
        tl = heartsFromRemaining();
    }
}

bool StaminaClock::rereadRemainingMinutes() {
    countmin = store_.getInteger(sk::kCountMin, 0);
    const bool storedFull =
        countmin < 0 || (countmin == 0 && store_.getInteger(sk::kCountSec, 0) == 0);
    if (storedFull) setFull();
    return storedFull;
}

void StaminaClock::deriveCountdown() {
    if (isFull()) {
        cmin = 0;
        csec = 0;
        return;
    }
    cmin = countmin % kMinutesPerHeart;
    csec = countsec;
    if (cmin == 0 && csec == 0) cmin = kMinutesPerHeart;
}

bool StaminaClock::isFull() const {
    return countmin < 0 || (countmin == 0 && countsec == 0);
}

int StaminaClock::heartsFromRemaining() const {
    if (isFull()) return kMaxHearts;
    return kMaxHearts - 1 - countmin / kMinutesPerHeart;
}

std::string StaminaClock::countdownText() const {
    if (isFull() && cmin == 0 && csec == 0) return kFullText;
    return fmt::format("{}:{:02d}", cmin, csec);
}

std::string StaminaClock::heartFrameName() const {
    if (tl < 0) return {};
    return fmt::format("heart{}.png", tl);
}

void StaminaClock::writeDate(const LocalTime& at) const {
    const SaveBatch batch(store_);  // the six keys of one moment are one save
    writeIfChanged(sk::kYear, at.year);
    writeIfChanged(sk::kMon, at.mon);
    writeIfChanged(sk::kDay, at.day);
    writeIfChanged(sk::kHour, at.hour);
    writeIfChanged(sk::kMin, at.min);
    writeIfChanged(sk::kSec, at.sec);
}

void StaminaClock::writeClock() const {
    // A tick is one save however many values change. It runs every second: a crash keeps it, a
    // power cut may take back the last seconds of countdown, and no frame waits for a sync.
    const SaveBatch batch(store_, SaveStore::Sync::Later);
    writeIfChanged(sk::kCMin, cmin);
    writeIfChanged(sk::kCSec, csec);
    writeIfChanged(sk::kCountMin, countmin);
    writeIfChanged(sk::kCountSec, countsec);
}

void StaminaClock::writeRemainingThenCountdown() const {
    // A bought heart saves the remaining time before the countdown shown (a tick saves the
    // countdown first), as one save.
    const SaveBatch batch(store_);
    writeIfChanged(sk::kCountMin, countmin);
    writeIfChanged(sk::kCountSec, countsec);
    writeIfChanged(sk::kCMin, cmin);
    writeIfChanged(sk::kCSec, csec);
}

void StaminaClock::writeIfChanged(const char* key, int value) const {
    // Most of these values (the date, the minutes) change far less often than they are saved:
    // a value already stored is not written again, so an unchanged clock costs no sync. The
    // stored value as written counts here: one outside its range reads clamped, and may equal
    // `value` while the store still holds the bad one.
    if (!store_.holdsInteger(key, value)) store_.setInteger(key, value);
}

int StaminaClock::takeRoses(int roses) const {
    // The refill panel checks the roses first; a store that changed under it saturates at 0.
    return store_.addInteger(sk::kMeigui, -roses);
}
