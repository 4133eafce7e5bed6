#pragma once
// The interface's own sounds, beside the game's numbered effects (Music): a button press, a
// page turn, a purchase and a refusal. They play only while sound effects are switched on
// (TitleFlags::EffectOn) and never touch the background track.
//
//   uisound::play(UiSound::PageTurn);

enum class UiSound { Button, PageTurn, Purchase, Refusal };

namespace uisound {

/// Every interface sound, for loading and checking them all.
inline constexpr UiSound kAll[] = {UiSound::Button, UiSound::PageTurn, UiSound::Purchase,
                                   UiSound::Refusal};

/// The file of `sound` ("res/audio/ui_button.wav", ...).
[[nodiscard]] const char* path(UiSound sound);
/// Plays `sound` once when sound effects are on.
void play(UiSound sound);
/// Loads every interface sound ahead, so a first press does not wait for its file (after the
/// device opens they load one a frame, as the effects do: AudioEngine::preloadPendingEffect).
void preload();

}  // namespace uisound
