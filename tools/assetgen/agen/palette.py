"""One palette per chapter, plus the shared interface colours."""

# Chapter 1 daytime town, 2 sunset, 3 green evening park, 4 purple night.
CHAPTERS = [
    dict(sky_top="#6fc3f0", sky_bottom="#d8f1ff", far="#a9d6ee", mid="#f2b872", near="#e0734e",
         window="#fff4c8", accent="#ff5d73", sun="#fff1a8"),
    dict(sky_top="#ff8a65", sky_bottom="#ffe0a3", far="#f5b38a", mid="#c9677c", near="#8d3f66",
         window="#ffe9a0", accent="#ffd23f", sun="#fff3c4"),
    dict(sky_top="#3aa692", sky_bottom="#c7ecc4", far="#8fcfae", mid="#4f8f73", near="#2f5d50",
         window="#fff2b3", accent="#ffb347", sun="#fffbe0"),
    dict(sky_top="#2b1d5c", sky_bottom="#6c4fa3", far="#4a3a85", mid="#362a6b", near="#211846",
         window="#ffd86b", accent="#ff6fb5", sun="#fff6d6"),
]

# Interface: boards, buttons, text.
UI = dict(
    board="#fff6e3", board_edge="#5b3a29", board_shadow="#00000040", title="#ff7a45",
    button="#ffb830", button_dark="#d9861a", button_text="#ffffff", text_dark="#5b3a29",
    green="#5cc46a", green_dark="#3a8f47", red="#ef4f4f", red_dark="#b23434", blue="#4aa8ff",
    blue_dark="#2a74c0", grey="#b9b2a8", grey_dark="#8a8278", outline="#3d2618",
    rose="#e8344e", rose_dark="#a5192e", leaf="#47a34f", gold="#ffcf2e", gold_dark="#d99a00",
)

OUTLINE = "#3d2618"
