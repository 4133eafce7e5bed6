"""The registry of level descriptions: each chapter module registers one function per level."""

from .builder import Level

_DESCRIPTIONS = {}


def level(stage, teaches):
    """Decorator: `fn(lvl)` describes level `stage`; `teaches` is its line in docs/levels.md."""
    def wrap(fn):
        _DESCRIPTIONS[stage] = (teaches, fn)
        return fn
    return wrap


def build(stage):
    _load()
    teaches, fn = _DESCRIPTIONS[stage]
    lvl = Level(stage, teaches)
    fn(lvl)
    return lvl


def teaches(stage):
    _load()
    return _DESCRIPTIONS[stage][0]


_loaded = False


def _load():
    global _loaded
    if not _loaded:
        from . import chapter1, chapter2, chapter3, chapter4  # noqa: F401  (they register)
        _loaded = True


def available():
    _load()
    return sorted(_DESCRIPTIONS)
