"""Normal levels 41-60: the hard ones, combining everything, with a few breathers."""
from levels.base import Level, vec  # noqa: F401


def levels():
    return []
