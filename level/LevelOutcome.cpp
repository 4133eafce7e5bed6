/*
 * Gives the results and death causes of a level as fixed words, returned as views of string
 * literals, which stay valid for the whole run.
 */
#include "level/LevelOutcome.h"

std::string_view resultName(LevelResult r) {
    switch (r) {
        case LevelResult::Playing:
            return "playing";
        case LevelResult::Won:
            return "won";
        case LevelResult::Died:
            return "died";
    }
    // Reached only when r holds a number that names no enumerator.
    return "playing";
}

std::string_view causeName(DeathCause c) {
    switch (c) {
        case DeathCause::None:
            return "";
        case DeathCause::Fall:
            return "fall";
        case DeathCause::Side:
            return "side";
        case DeathCause::Gear:
            return "gear";
        case DeathCause::Trap:
            return "trap";
        case DeathCause::Window:
            return "window";
        case DeathCause::Dog:
            return "dog";
    }
    return "";
}
